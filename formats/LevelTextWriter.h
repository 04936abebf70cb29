#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace dvfmt {

// A level text file, one element a line:
//   LevelText().Element(dv::HashString("Arena"), {"3", "Sky"}).Element(7).Write(dir / "L1.txt", false)
// The fields are written as given, separated by one space.
class LevelText {
public:
    LevelText& Element(uint32_t id, std::initializer_list<std::string> fields = {});
    // Any text as it is (stray words, other whitespace).
    LevelText& Raw(const std::string& text);

    // Without the final line break the last element's last token ends the file.
    std::string Text(bool finalLineBreak = true) const;
    std::string Write(const std::string& path, bool finalLineBreak = true) const;

private:
    std::string m_text;
};

// The fields of an arena element (after its type id), its counts worked out:
//   LevelText().Element(dv::HashString("Arena"), {ArenaFields().Bounds(0, 320, 0, 240)
//       .Agent(dv::HashString("Volume"), 16, 8, {{dv::HashString("width"), 32}}).Actions({{0, key, 1}}).Text()})
class ArenaFields {
public:
    struct Pair {
        uint32_t key;
        int32_t  value;
    };
    struct Action {
        uint32_t agentIndex;
        uint32_t key;
        int32_t  value;
    };

    ArenaFields& Bounds(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // One element: its type id, position, attributes and style id; its name is written as "e<n>".
    ArenaFields& Agent(uint32_t typeId, int32_t x, int32_t y, std::vector<Pair> attributes = {}, uint32_t styleId = 0);
    // One action list.
    ArenaFields& Actions(std::vector<Action> actions);
    // Damage: the attribute and action totals written instead of the true ones.
    ArenaFields& Totals(uint32_t pairs, uint32_t actions);

    std::string Text() const;

private:
    int32_t                          m_bounds[4] = {0, 320, 0, 240};
    std::vector<std::string>         m_elements;
    uint32_t                         m_pairCount = 0;
    std::vector<std::vector<Action>> m_lists;
    bool                             m_totalsSet = false;
    uint32_t                         m_pairTotal = 0;
    uint32_t                         m_actionTotal = 0;
};

// The fields of a geometry element (after its type id):
//   GeometryFields(0).Shape({{0, 0}, {10, 0}, {10, 5}, {0, 5}}).Text()
class GeometryFields {
public:
    // type 0 filled shapes, 1 open chains (with the thickness), 2 closed loops.
    explicit GeometryFields(int32_t type, int32_t thickness = 0) : m_type(type), m_thickness(thickness) {}
    GeometryFields& Shape(std::vector<std::pair<int32_t, int32_t>> points);
    std::string Text() const;

private:
    int32_t                  m_type;
    int32_t                  m_thickness;
    std::vector<std::string> m_shapes;
};

}  // namespace dvfmt
