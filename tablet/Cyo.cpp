/*
 * Caches curriculum lists in one process-wide map keyed by player and type, all behind s_lock. The
 * constructor loads the current player's list file only when that key has no entry yet, so later
 * objects share the cached list. Every getter looks the list up again on each call and gives an
 * empty string or 0 when the list or index is missing. SetStatus changes only the cached copy.
 * Reset empties the cache, so the next construction reads the file again.
 */
#include "tablet/Cyo.h"

#include "tablet/TabletFolders.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace Kro {

namespace {

using Key = std::pair<tPlayerID, int>;

std::mutex s_lock;
std::map<Key, CCyo::List> s_lists;

// A whole decimal number of the given range, else fallback.
long ParseNumber(const std::string& text, long min, long max, long fallback)
{
    if (text.empty())
        return fallback;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol skips leading spaces and takes a sign, so " 5" gives 5. Trailing text ("12a"), a
    // range error, or a value outside min..max all give fallback.
    if (errno != 0 || *end != '\0' || value < min || value > max)
        return fallback;
    return value;
}

// "value|audio|status"
CCyo::Item ParseItem(const std::string& text)
{
    CCyo::Item item;
    // "cat|cat.ogg|2" gives value "cat", audio "cat.ogg" and status 2. "cat" alone leaves audio
    // empty and status 0. A third '|' stays in the status text, which then fails to parse and
    // gives 0.
    const size_t first = text.find('|');
    item.value = text.substr(0, first);
    if (first == std::string::npos)
        return item;
    const size_t second = text.find('|', first + 1);
    item.audio = text.substr(first + 1,
                             second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos)
        item.status =
            static_cast<int>(ParseNumber(text.substr(second + 1), INT32_MIN, INT32_MAX, 0));
    return item;
}

// The line is taken by value so a trailing CR can be removed. The key ends at the first '=', so a
// value may itself hold '='. Unknown keys are skipped. A repeated Id or Completion overwrites the
// earlier one, and each Item appends.
void ReadLine(std::string line, CCyo::List& list)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos)
        return;
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "Id")
        list.id = value;
    else if (key == "Completion")
        list.completion = static_cast<uint32_t>(ParseNumber(value, 0, UINT32_MAX, 0));
    else if (key == "Item")
        list.items.push_back(ParseItem(value));
}

// True for any file that opens, even one with no known lines, so an empty file still makes an
// empty, loaded list.
bool ReadListFile(const std::string& path, CCyo::List& list)
{
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    for (std::string line; std::getline(file, line);)
        ReadLine(line, list);
    return true;
}

// The list of the key, or null; s_lock held.
CCyo::List* Find(const Key& key)
{
    const auto found = s_lists.find(key);
    return found != s_lists.end() ? &found->second : nullptr;
}

// An index past the end gives null.
const CCyo::Item* FindItem(const Key& key, unsigned long index)
{
    const CCyo::List* list = Find(key);
    return list != nullptr && index < list->items.size() ? &list->items[index] : nullptr;
}

}  // namespace

// A missing file leaves no entry, so IsLoaded stays false and each later construction tries the
// file again. The file is read while s_lock is held.
CCyo::CCyo(int type) : m_player(CSystem().GetCurrentPlayerID()), m_type(type)
{
    std::lock_guard<std::mutex> hold(s_lock);
    if (Find({m_player, m_type}) != nullptr)
        return;
    List list;
    if (ReadListFile(ListPath(m_player, m_type), list))
        s_lists[{m_player, m_type}] = std::move(list);
}

bool CCyo::IsLoaded() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    return Find({m_player, m_type}) != nullptr;
}

unsigned long CCyo::GetCompletionParameters() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const List* list = Find({m_player, m_type});
    return list != nullptr ? list->completion : 0;
}

unsigned long CCyo::size() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const List* list = Find({m_player, m_type});
    return list != nullptr ? list->items.size() : 0;
}

Glib::ustring CCyo::GetID() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const List* list = Find({m_player, m_type});
    return list != nullptr ? list->id : std::string();
}

Glib::ustring CCyo::GetValue(unsigned long index) const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const Item* item = FindItem({m_player, m_type}, index);
    return item != nullptr ? item->value : std::string();
}

Glib::ustring CCyo::GetAudio(unsigned long index) const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const Item* item = FindItem({m_player, m_type}, index);
    return item != nullptr ? item->audio : std::string();
}

int CCyo::GetStatus(unsigned long index) const
{
    std::lock_guard<std::mutex> hold(s_lock);
    const Item* item = FindItem({m_player, m_type}, index);
    return item != nullptr ? item->status : 0;
}

// An index out of range is ignored. The status is never written back to the file.
void CCyo::SetStatus(unsigned long index, int status)
{
    std::lock_guard<std::mutex> hold(s_lock);
    List* list = Find({m_player, m_type});
    if (list != nullptr && index < list->items.size())
        list->items[index].status = status;
}

// Adds the list or replaces it with a copy; objects already built for that key see it on their
// next call.
void CCyo::SetList(tPlayerID player, int type, const List& list)
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_lists[{player, type}] = list;
}

bool CCyo::GetList(tPlayerID player, int type, List& list)
{
    std::lock_guard<std::mutex> hold(s_lock);
    const List* held = Find({player, type});
    if (held == nullptr)
        return false;
    list = *held;
    return true;
}

// With players folder "/p", player 7 and type 3 this gives "/p/7/Curriculum/3.txt". With no
// players folder it gives an empty path, which ReadListFile refuses.
std::string CCyo::ListPath(tPlayerID player, int type)
{
    const std::string players = TabletFolders::PlayersPath();
    if (players.empty())
        return std::string();
    return players + "/" + std::to_string(player) + "/Curriculum/" + std::to_string(type) + ".txt";
}

void CCyo::Reset()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_lists.clear();
}

}  // namespace Kro
