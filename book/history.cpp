// The history's file image (docs/history-format.md) and the recording of a turn.

#include "book/history.h"

#include <array>
#include <cstring>
#include <limits>

#include "book/records.h"

namespace vexlor {
namespace {

constexpr char magic[] = "VEXLOR HISTORY\r\n";  // the CR LF shows a text-mode copy
// Leaves out the string's terminator, so the magic takes 16 bytes; the version follows at 16 and
// the record size at 18.
constexpr std::size_t magic_bytes = sizeof magic - 1;
constexpr std::int16_t format_version = 1;
constexpr std::size_t header_bytes = 24;
// Turn records and sightings share this size, so the body can be stepped through by record number.
constexpr std::size_t record_bytes = 20;
constexpr std::int16_t turn_kind = 0;  // a record's kind; 1..3 are the sources

std::uint64_t get_u64(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    // Goes from the highest byte down, which reads little-endian whatever the byte order of the
    // machine.
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

void put_u64(std::uint8_t* bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i, value >>= 8) bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
}

// A sighting's kind: the file it came from in the low byte, and in the high byte whose
// files those were (0 the player's own, 1..11 an ally's).
bool is_source(std::int16_t kind) {
    // Kind 770 is 3 * 256 + 2: file 2, from ally race 3.
    const int file = kind & 0xFF, race = (kind >> 8) & 0xFF;
    return kind >= 0 && file >= static_cast<int>(TurnSource::target) && file <= static_cast<int>(TurnSource::position) &&
           race <= race_count;
}

// Unpacks without checking anything; read_records tests the result, and the raw kind, before
// keeping it.
Sighting decode_sighting(const std::uint8_t* r) {
    Sighting s;
    s.turn = get_i16(r + 0);
    const std::int16_t kind = get_i16(r + 2);
    s.source = static_cast<TurnSource>(kind & 0xFF);
    s.source_race = static_cast<std::uint8_t>((kind >> 8) & 0xFF);
    s.slot = get_i16(r + 4);
    s.x = get_i16(r + 6);
    s.y = get_i16(r + 8);
    s.warp = get_i16(r + 10);
    s.heading = get_i16(r + 12);
    s.mass = get_i16(r + 14);
    s.owner = get_i16(r + 16);
    s.hull = get_i16(r + 18);
    return s;
}

// The offsets must stay in step with decode_sighting, or files already written would read back
// wrongly.
void encode_sighting(const Sighting& s, std::uint8_t* r) {
    put_i16(r + 0, s.turn);
    put_i16(r + 2, static_cast<std::int16_t>(static_cast<int>(s.source) | s.source_race << 8));
    put_i16(r + 4, s.slot);
    put_i16(r + 6, s.x);
    put_i16(r + 8, s.y);
    put_i16(r + 10, s.warp);
    put_i16(r + 12, s.heading);
    put_i16(r + 14, s.mass);
    put_i16(r + 16, s.owner);
    put_i16(r + 18, s.hull);
}

// Bytes 14..19 are not written and stay zero from encode_history's buffer. The turn's `first` is
// not stored either: read_records rebuilds it from the order of the records.
void encode_turn(const HistoryTurn& t, std::uint8_t* r) {
    put_i16(r + 0, t.number);
    put_i16(r + 2, turn_kind);
    put_i16(r + 4, static_cast<std::int16_t>(t.count));
    put_u64(r + 6, t.digest);
}

// The header of an image of at least header_bytes.
HistoryVerdict header_verdict(const std::uint8_t* data) {
    if (std::memcmp(data, magic, magic_bytes) != 0) return HistoryVerdict::not_ours;
    const std::int16_t version = get_i16(data + magic_bytes);
    // Tested before the record size, so that a later format with longer records is reported as
    // newer and not as damaged. A version below 1 is damaged.
    if (version > format_version) return HistoryVerdict::newer;
    if (version != format_version) return HistoryVerdict::damaged;
    if (get_i16(data + magic_bytes + 2) != static_cast<std::int16_t>(record_bytes)) return HistoryVerdict::damaged;
    return HistoryVerdict::ok;
}

// An image shorter than its header: the start of ours cut short, or something else.
HistoryVerdict short_verdict(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return HistoryVerdict::empty;
    // Compares only the bytes there are: a file of just "VEXLOR" is ours cut short, and so is one
    // of 20 bytes that begins with the whole magic.
    const std::size_t compared = size < magic_bytes ? size : magic_bytes;
    return std::memcmp(data, magic, compared) == 0 ? HistoryVerdict::truncated : HistoryVerdict::not_ours;
}

// Reads the records after the header into `history`, checking the format's rules.
HistoryVerdict read_records(const std::uint8_t* data, std::size_t count, History& history) {
    // `at` counts records, not bytes: a turn at record 0 with 3 sightings puts the next turn at
    // record 4.
    std::size_t at = 0;
    while (at < count) {
        const std::uint8_t* r = data + at * record_bytes;
        const std::int16_t number = get_i16(r + 0);
        const std::int16_t sightings = get_i16(r + 4);
        // last_turn() is 0 while no turn has been read, so this also refuses a first turn numbered
        // 0 or below. Later numbers must rise but may leave gaps.
        if (get_i16(r + 2) != turn_kind || number <= history.last_turn() || sightings < 0 || sightings > book_slots) {
            return HistoryVerdict::damaged;
        }
        const auto n = static_cast<std::size_t>(sightings);
        // `at` is below `count` here, so the subtraction cannot wrap. Checking the whole turn
        // first keeps the loop below inside the image.
        if (count - at - 1 < n) return HistoryVerdict::truncated;
        // Pushed before its sightings, while the size of `sightings` is still the index of its
        // first one. If a sighting then fails, the half-filled history is thrown away by
        // read_history.
        history.turns.push_back({number, get_u64(r + 6), history.sightings.size(), n});
        int last_slot = -1;
        for (std::size_t k = 1; k <= n; ++k) {
            const Sighting s = decode_sighting(r + k * record_bytes);
            // The kind is checked from the raw bytes because decoding splits it and loses its
            // sign. Starting from -1, the rising slots rule out negative and repeated ones, so a
            // slot has at most one sighting a turn.
            const bool valid = s.turn == number && is_source(get_i16(r + k * record_bytes + 2)) &&
                               s.slot > last_slot && s.slot < book_slots;
            if (!valid) return HistoryVerdict::damaged;
            last_slot = s.slot;
            history.sightings.push_back(s);
        }
        at += 1 + n;
    }
    return HistoryVerdict::ok;
}

Sighting sighting_of(const ship_entry& e, std::int16_t turn, std::size_t slot, TurnSource source,
                     std::uint8_t source_race) {
    return {turn, static_cast<std::int16_t>(slot), e.x, e.y, e.warp, e.heading, e.mass, e.owner, e.hull, source,
            source_race};
}

}  // namespace

namespace {

// " (3 from Lizard, 1 from Birdmen)" for what allies gave of a number, or "".
std::string from_allies(const std::array<int, race_count>& counts) {
    // The still empty text marks the first race named, which opens the bracket; if no race gave
    // anything, no bracket is opened or closed.
    std::string text;
    for (int race = 1; race <= race_count; ++race) {
        const int n = counts[static_cast<std::size_t>(race - 1)];
        if (n == 0) continue;
        text += (text.empty() ? " (" : ", ") + std::to_string(n) + " from " + race_label(static_cast<std::int16_t>(race));
    }
    return text.empty() ? text : text + ")";
}

}  // namespace

std::string summary_text(const TurnSummary& s) {
    return "Turn " + std::to_string(s.turn) + ": " + std::to_string(s.new_ships) + " new" + from_allies(s.new_from) +
           ", " + std::to_string(s.seen_again) + " seen again" + from_allies(s.seen_again_from) + ", " +
           std::to_string(s.not_seen) + " not seen this turn, " +
           std::to_string(s.moved) + " moved, " + std::to_string(s.contacts) + (s.contacts == 1 ? " contact" : " contacts");
}

std::string same_files_text(const TurnSummary& s) {
    if (s.same_files_as == 0) return "";
    return "These turn files are the same as turn " + std::to_string(s.same_files_as) + "'s";
}

HistoryRead read_history(const std::uint8_t* data, std::size_t size) {
    HistoryRead result;
    if (size < header_bytes) {
        result.verdict = short_verdict(data, size);
        return result;
    }
    // The header is judged before the length of the body, so a foreign file of odd length is
    // called not ours rather than cut short.
    result.verdict = header_verdict(data);
    if (result.verdict != HistoryVerdict::ok) return result;
    const std::size_t body = size - header_bytes;
    if (body % record_bytes != 0) {
        result.verdict = HistoryVerdict::truncated;
        return result;
    }
    result.verdict = read_records(data + header_bytes, body / record_bytes, result.history);
    // Turns read before the fault are dropped too: a caller gets the whole history or an empty
    // one.
    if (result.verdict != HistoryVerdict::ok) result.history = History{};
    return result;
}

std::vector<std::uint8_t> encode_history(const History& history) {
    // Must agree with history_bytes, which drop_oldest_past relies on to keep the image within its
    // limit. The loop below fills it exactly as long as the turns' ranges cover `sightings` once,
    // without gaps.
    std::vector<std::uint8_t> image(header_bytes + (history.turns.size() + history.sightings.size()) * record_bytes, 0);
    std::memcpy(image.data(), magic, magic_bytes);
    put_i16(image.data() + magic_bytes, format_version);
    put_i16(image.data() + magic_bytes + 2, static_cast<std::int16_t>(record_bytes));
    std::uint8_t* r = image.data() + header_bytes;
    for (const HistoryTurn& turn : history.turns) {
        encode_turn(turn, r);
        r += record_bytes;
        for (std::size_t k = turn.first; k < turn.first + turn.count; ++k, r += record_bytes) {
            encode_sighting(history.sightings[k], r);
        }
    }
    return image;
}

std::size_t history_bytes(const History& history) {
    return header_bytes + (history.turns.size() + history.sightings.size()) * record_bytes;
}

// Refuses a repeat of the newest turn, makes room for a number, collects the refreshed slots,
// looks for an earlier turn with the same files, appends, and trims last. A turn in which no slot
// has a source is still recorded, with 0 sightings.
std::optional<TurnSummary> record_turn(History& history, const EntryTable& entries, const TurnSources& sources,
                                       TurnDigest digest, const SourceRaces* races, std::size_t largest) {
    // Only the newest turn is compared. Files that match an older one are recorded again and
    // reported through same_files_as.
    if (!history.turns.empty() && history.turns.back().digest == digest) return std::nullopt;
    // Has to come before the next number is taken, as 32767 + 1 does not fit 16 bits, and before
    // the search below, so that same_files_as holds a number from the new count.
    if (history.last_turn() == last_turn_number) renumber_turns(history);
    const auto turn = static_cast<std::int16_t>(history.last_turn() + 1);
    std::vector<Sighting> added;
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        if (sources[slot] == TurnSource::none) continue;
        added.push_back(sighting_of(entries[slot], turn, slot, sources[slot], races ? (*races)[slot] : 0));
    }
    TurnSummary summary;
    summary.turn = turn;
    // Runs before the new turn is appended, which would otherwise match itself. Going backwards,
    // it stops at the latest match.
    for (auto t = history.turns.rbegin(); t != history.turns.rend() && summary.same_files_as == 0; ++t)
        if (t->digest == digest) summary.same_files_as = t->number;
    history.turns.push_back({turn, digest, history.sightings.size(), added.size()});
    history.sightings.insert(history.sightings.end(), added.begin(), added.end());
    drop_oldest_past(history, largest);
    return summary;
}

void renumber_turns(History& history) {
    // With 32767 turns one is dropped, the other 32766 become 1..32766, and 32767 is free for the
    // next. With gaps nothing need go: turns 5, 9 and 32767 become 1, 2 and 3.
    if (history.turns.size() >= static_cast<std::size_t>(last_turn_number)) {
        drop_oldest_turns(history, history.turns.size() - static_cast<std::size_t>(last_turn_number) + 1);
    }
    for (std::size_t k = 0; k < history.turns.size(); ++k) {
        HistoryTurn& t = history.turns[k];
        t.number = static_cast<std::int16_t>(k + 1);
        // Each sighting carries its own copy of the number, and read_records calls the file
        // damaged if the two differ.
        for (std::size_t i = t.first; i < t.first + t.count; ++i) history.sightings[i].turn = t.number;
    }
}

void drop_oldest_turns(History& history, std::size_t count) {
    if (count == 0) return;
    // Also keeps the index `count` below within the turns.
    if (count >= history.turns.size()) {
        history = History{};
        return;
    }
    // The first sighting of the oldest turn kept is also the number of sightings to erase. It is
    // read before the turns are erased, since their indices shift then.
    const std::size_t first_kept = history.turns[count].first;
    history.sightings.erase(history.sightings.begin(), history.sightings.begin() + static_cast<std::ptrdiff_t>(first_kept));
    history.turns.erase(history.turns.begin(), history.turns.begin() + static_cast<std::ptrdiff_t>(count));
    // Shifts the ranges to match: if the dropped turn had 3 sightings, a `first` of 3 becomes 0
    // and one of 5 becomes 2.
    for (HistoryTurn& t : history.turns) t.first -= first_kept;
}

std::size_t drop_oldest_past(History& history, std::size_t largest) {
    // The size is reckoned down turn by turn and the erasing done once at the end, so the vectors
    // are not shifted for each turn dropped.
    std::size_t size = history_bytes(history);
    std::size_t count = 0;
    // The newest turn always stays: one turn takes at most 10,020 bytes.
    while (size > largest && count + 1 < history.turns.size()) {
        // The turn's own record goes with its sightings: a turn of 3 frees 4 * 20 = 80 bytes.
        size -= (1 + history.turns[count].count) * record_bytes;
        ++count;
    }
    drop_oldest_turns(history, count);
    return count;
}

std::vector<Sighting> track_of(const History& history, int slot) {
    std::vector<Sighting> track;
    for (const Sighting& s : history.sightings) {
        if (s.slot == slot) track.push_back(s);
    }
    return track;
}

// Later sightings overwrite earlier ones, so the result depends on the oldest-first order. The
// table holds turn numbers, which renumber_turns changes; it has to be built after record_turn, as
// start_history does.
LastSeen last_seen_turns(const History& history) {
    LastSeen last{};
    for (const Sighting& s : history.sightings) {
        if (s.slot >= 0 && s.slot < book_slots) last[static_cast<std::size_t>(s.slot)] = s.turn;
    }
    return last;
}

}  // namespace vexlor
