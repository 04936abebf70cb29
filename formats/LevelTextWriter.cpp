/*
 * Builds plain-text level content. LevelText accumulates whole lines, while ArenaFields and
 * GeometryFields each produce the space-separated fields of one element, which are then passed as
 * a single field to Element. The counts in their headers come from what was added, unless Totals
 * overrides them.
 */
#include "formats/LevelTextWriter.h"

#include <fstream>

namespace dvfmt {

LevelText& LevelText::Element(uint32_t id, std::initializer_list<std::string> fields)
{
    // Example: Element(7, {"3", "Sky"}) appends "7 3 Sky\n", and Element(7) appends "7\n".
    m_text += std::to_string(id);
    for (const std::string& field : fields)
        m_text += " " + field;
    m_text += "\n";
    return *this;
}

LevelText& LevelText::Raw(const std::string& text)
{
    m_text += text;
    return *this;
}

std::string LevelText::Text(bool finalLineBreak) const
{
    // Only one trailing newline is removed, and only if present, so Raw text that ends without one
    // comes back unchanged.
    if (finalLineBreak || m_text.empty() || m_text.back() != '\n')
        return m_text;
    return m_text.substr(0, m_text.size() - 1);
}

std::string LevelText::Write(const std::string& path, bool finalLineBreak) const
{
    // The temporary stream is flushed and closed at the end of this statement. Open or write
    // errors are not reported.
    std::ofstream(path, std::ios::binary) << Text(finalLineBreak);
    return path;
}

ArenaFields& ArenaFields::Bounds(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    m_bounds[0] = left;
    m_bounds[1] = right;
    m_bounds[2] = top;
    m_bounds[3] = bottom;
    return *this;
}

ArenaFields& ArenaFields::Agent(uint32_t typeId, int32_t x, int32_t y, std::vector<Pair> attributes, uint32_t styleId)
{
    // The name index is the number of agents added before this one, so the first agent is "e0".
    // Its line is type, name, style, attribute count, x, y, then each key and value.
    std::string text = std::to_string(typeId) + " e" + std::to_string(m_elements.size()) + " " +
                       std::to_string(styleId) + " " + std::to_string(attributes.size()) + " " + std::to_string(x) +
                       " " + std::to_string(y);
    for (const Pair& pair : attributes)
        text += " " + std::to_string(pair.key) + " " + std::to_string(pair.value);
    m_elements.push_back(text);
    // This running count is written in the header unless Totals was called.
    m_pairCount += static_cast<uint32_t>(attributes.size());
    return *this;
}

ArenaFields& ArenaFields::Actions(std::vector<Action> actions)
{
    m_lists.push_back(std::move(actions));
    return *this;
}

ArenaFields& ArenaFields::Totals(uint32_t pairs, uint32_t actions)
{
    m_totalsSet = true;
    m_pairTotal = pairs;
    m_actionTotal = actions;
    return *this;
}

// Output order: the header "arena 0", the four bounds, agent count, pair total, list count and
// action total. Then comes one line per agent, one line per list giving its size, and finally
// every action of every list, in the order added.
std::string ArenaFields::Text() const
{
    uint32_t actionCount = 0;
    for (const auto& list : m_lists)
        actionCount += static_cast<uint32_t>(list.size());
    std::string text = "arena 0";
    for (int32_t bound : m_bounds)
        text += " " + std::to_string(bound);
    text += " " + std::to_string(m_elements.size()) + " " + std::to_string(m_totalsSet ? m_pairTotal : m_pairCount) +
            " " + std::to_string(m_lists.size()) + " " + std::to_string(m_totalsSet ? m_actionTotal : actionCount);
    for (const std::string& element : m_elements)
        text += "\n" + element;
    for (const auto& list : m_lists)
        text += "\n" + std::to_string(list.size());
    for (const auto& list : m_lists) {
        for (const Action& action : list)
            text += "\n" + std::to_string(action.agentIndex) + " " + std::to_string(action.key) + " " +
                    std::to_string(action.value);
    }
    return text;
}

GeometryFields& GeometryFields::Shape(std::vector<std::pair<int32_t, int32_t>> points)
{
    std::string text = std::to_string(points.size());
    for (const auto& point : points)
        text += " " + std::to_string(point.first) + " " + std::to_string(point.second);
    m_shapes.push_back(text);
    return *this;
}

std::string GeometryFields::Text() const
{
    // Example: GeometryFields(0) with one four-point shape gives "geometry 0 0 1", then a line "4
    // 0 0 10 0 10 5 0 5".
    std::string text = "geometry 0 " + std::to_string(m_type);
    // Only type 1 carries the thickness, so for other types the shape count follows the type
    // directly.
    if (m_type == 1)
        text += " " + std::to_string(m_thickness);
    text += " " + std::to_string(m_shapes.size());
    for (const std::string& shape : m_shapes)
        text += "\n" + shape;
    return text;
}

}  // namespace dvfmt
