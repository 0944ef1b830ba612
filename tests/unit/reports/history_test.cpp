// The turn history: its file image, the turns a game's starts record, and what a start
// does with a history file it cannot use.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "book/history.h"
#include "book/history_file.h"
#include "book/turn_changes.h"
#include "book/star_tracks.h"
#include "support/case_name.h"
#include "support/empty_game.h"
#include "support/temp_dir.h"
#include "tools/demo_game.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;
using Bytes = std::vector<std::uint8_t>;
using testing::EmptyGame;
using testing::TempDir;
using testing::read_bytes;
using testing::write_bytes;

void put16(Bytes& b, int value) {
    b.push_back(static_cast<std::uint8_t>(value & 0xFF));
    b.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

Bytes header(int version = 1, int record_size = 20) {
    const std::string magic = "VEXLOR HISTORY\r\n";
    Bytes b(magic.begin(), magic.end());
    put16(b, version);
    put16(b, record_size);
    b.insert(b.end(), 4, 0);
    return b;
}

Bytes turn_record(int turn, int count, std::uint64_t digest) {
    Bytes b;
    put16(b, turn);
    put16(b, 0);
    put16(b, count);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(digest >> (8 * i)));
    b.insert(b.end(), 6, 0);
    return b;
}

// turn, source, slot, x, y, warp, heading, mass, owner, hull
Bytes sighting_record(std::vector<int> words) {
    Bytes b;
    for (int w : words) put16(b, w);
    return b;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes two_turns = joined({header(), turn_record(1, 2, 0x1122334455667788u),
                                sighting_record({1, 1, 46, 1850, 1900, 6, 135, 120, 7, 12}),
                                sighting_record({1, 2, 99, -5, 3000, 0, -1, 80, 5, 3}), turn_record(2, 1, 9),
                                sighting_record({2, 3, 46, 1860, 1910, 6, 135, 120, 7, 12})});

TEST(HistoryFormat, ReadsTheDocumentedLayoutAndWritesItBackByteForByte) {
    const HistoryRead read = read_history(two_turns.data(), two_turns.size());
    ASSERT_EQ(read.verdict, HistoryVerdict::ok);
    const History& h = read.history;
    ASSERT_EQ(h.turns.size(), 2u);
    EXPECT_EQ(h.turns[0].number, 1);
    EXPECT_EQ(h.turns[0].digest, 0x1122334455667788u);
    EXPECT_EQ(h.last_turn(), 2);
    ASSERT_EQ(h.sightings.size(), 3u);
    const Sighting& own = h.sightings[1];
    EXPECT_EQ(own.source, TurnSource::own_ship);
    EXPECT_EQ(own.slot, 99);
    EXPECT_EQ(own.x, -5);
    EXPECT_EQ(own.y, 3000);
    EXPECT_EQ(own.heading, -1);
    EXPECT_EQ(own.mass, 80);
    EXPECT_EQ(own.owner, 5);
    EXPECT_EQ(own.hull, 3);
    EXPECT_EQ(h.sightings[2].source, TurnSource::position);
    EXPECT_EQ(encode_history(h), two_turns);
}

struct ImageCase {
    const char* name;
    Bytes image;
    HistoryVerdict verdict;
};

Bytes cut(const Bytes& image, std::size_t bytes_less) { return Bytes(image.begin(), image.end() - static_cast<long>(bytes_less)); }

Bytes with_word(Bytes image, std::size_t at, int value) {
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    return image;
}

// Offsets into two_turns: the header is 24 bytes, then 20-byte records.
constexpr std::size_t record_at(int k) { return 24 + 20 * static_cast<std::size_t>(k); }

TEST(HistoryFormat, TellsEachKindOfBadImageApart) {
    const ImageCase cases[] = {
        {"no bytes", {}, HistoryVerdict::empty},
        {"header only", header(), HistoryVerdict::ok},
        {"magic cut short", cut(header(), 14), HistoryVerdict::truncated},
        {"header cut short", cut(header(), 3), HistoryVerdict::truncated},
        {"cut inside a record", cut(two_turns, 7), HistoryVerdict::truncated},
        {"cut after a whole record, inside a turn", cut(two_turns, 20), HistoryVerdict::truncated},
        {"another file's bytes", Bytes(200, 'x'), HistoryVerdict::not_ours},
        {"a short other file", Bytes{'P', 'K', 3, 4}, HistoryVerdict::not_ours},
        {"magic copied in text mode", with_word(two_turns, 14, 0x0A0A), HistoryVerdict::not_ours},
        {"newer version", with_word(two_turns, 16, 2), HistoryVerdict::newer},
        {"version 0", with_word(two_turns, 16, 0), HistoryVerdict::damaged},
        {"other record size", with_word(two_turns, 18, 24), HistoryVerdict::damaged},
        {"a sighting where a turn begins", with_word(two_turns, record_at(0) + 2, 1), HistoryVerdict::damaged},
        {"turn 0", with_word(two_turns, record_at(0), 0), HistoryVerdict::damaged},
        {"turn numbers going back", with_word(with_word(two_turns, record_at(3), 1), record_at(4), 1),
         HistoryVerdict::damaged},
        {"more sightings than slots", with_word(two_turns, record_at(0) + 4, 501), HistoryVerdict::damaged},
        {"negative count", with_word(two_turns, record_at(0) + 4, -1), HistoryVerdict::damaged},
        {"slot 500", with_word(two_turns, record_at(2) + 4, 500), HistoryVerdict::damaged},
        {"negative slot", with_word(two_turns, record_at(1) + 4, -1), HistoryVerdict::damaged},
        {"one slot twice in a turn", with_word(two_turns, record_at(2) + 4, 46), HistoryVerdict::damaged},
        {"source 4", with_word(two_turns, record_at(1) + 2, 4), HistoryVerdict::damaged},
        {"ally race 3's target file", with_word(two_turns, record_at(1) + 2, 0x0301), HistoryVerdict::ok},
        {"ally race 11's position file", with_word(two_turns, record_at(1) + 2, 0x0B03), HistoryVerdict::ok},
        {"ally race 12", with_word(two_turns, record_at(1) + 2, 0x0C01), HistoryVerdict::damaged},
        {"an ally's source 0", with_word(two_turns, record_at(1) + 2, 0x0300), HistoryVerdict::damaged},
        {"a sighting of another turn", with_word(two_turns, record_at(1), 2), HistoryVerdict::damaged},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryRead read = read_history(c.image.data(), c.image.size());
        EXPECT_EQ(read.verdict, c.verdict);
        if (read.verdict != HistoryVerdict::ok) {
            EXPECT_TRUE(read.history.turns.empty() && read.history.sightings.empty());
        }
    }
}

// Whose files a sighting came from rides in the kind's high byte: read back and written
// again as it stood, 0 for the player's own files.
TEST(HistoryFormat, KeepsWhoseFilesEachSightingCameFrom) {
    const Bytes image = with_word(two_turns, record_at(1) + 2, 0x0201);
    const HistoryRead read = read_history(image.data(), image.size());
    ASSERT_EQ(read.verdict, HistoryVerdict::ok);
    EXPECT_EQ(read.history.sightings[0].source, TurnSource::target);
    EXPECT_EQ(read.history.sightings[0].source_race, 2);
    EXPECT_EQ(read.history.sightings[1].source_race, 0);
    EXPECT_EQ(encode_history(read.history), image);

    EntryTable entries{};
    TurnSources sources{};
    SourceRaces races{};
    sources[4] = sources[7] = TurnSource::target;
    races[7] = 10;
    History h;
    ASSERT_TRUE(record_turn(h, entries, sources, 1, &races));
    ASSERT_EQ(h.sightings.size(), 2u);
    EXPECT_EQ(h.sightings[0].source_race, 0);
    EXPECT_EQ(h.sightings[1].source_race, 10);
}

// A turn's merged book: the given slots refreshed from the given files.
struct Refreshed {
    int slot;
    TurnSource source;
    std::int16_t x, y;
};

void fill(EntryTable& entries, TurnSources& sources, const std::vector<Refreshed>& ships) {
    sources = TurnSources{};
    for (const Refreshed& r : ships) {
        entries[static_cast<std::size_t>(r.slot)].x = r.x;
        entries[static_cast<std::size_t>(r.slot)].y = r.y;
        sources[static_cast<std::size_t>(r.slot)] = r.source;
    }
}

TEST(HistoryTurns, EachNewTurnIsRecordedOnceUnderTheNextNumber) {
    History h;
    EntryTable entries{};
    TurnSources sources{};
    fill(entries, sources, {{0, TurnSource::target, 10, 10}, {1, TurnSource::own_ship, 20, 20},
                            {2, TurnSource::target, 30, 30}});
    EXPECT_EQ(record_turn(h, entries, sources, 1)->turn, 1);
    fill(entries, sources, {{0, TurnSource::target, 11, 10}, {1, TurnSource::own_ship, 20, 20},
                            {3, TurnSource::target, 40, 40}, {4, TurnSource::position, 50, 50}});
    EXPECT_EQ(record_turn(h, entries, sources, 2)->turn, 2);
    EXPECT_FALSE(record_turn(h, entries, sources, 2)) << "the same files again";
    EXPECT_EQ(h.last_turn(), 2);
    EXPECT_EQ(h.turns.back().count, 4u);

    // Slot 2 is back, two turns after it was last seen.
    fill(entries, sources, {{1, TurnSource::own_ship, 21, 20}, {2, TurnSource::target, 30, 30}});
    EXPECT_EQ(record_turn(h, entries, sources, 3)->turn, 3);
    const std::vector<Sighting> track = track_of(h, 2);
    ASSERT_EQ(track.size(), 2u);
    EXPECT_EQ(track[0].turn, 1);
    EXPECT_EQ(track[1].turn, 3);
    EXPECT_EQ(summary_text({9, 1, 1, 1, 1, 1}), "Turn 9: 1 new, 1 seen again, 1 not seen this turn, 1 moved, 1 contact");
}

// Turn files that are an earlier turn's bytes exactly are recorded as a new turn, and
// the summary names the latest turn they repeat.
TEST(HistoryTurns, FilesThatRepeatAnEarlierTurnNameThatTurn) {
    struct Start {
        TurnDigest digest;
        std::optional<int> recorded_as;  // the turn recorded, none when nothing is
        int same_files_as;
        const char* said;
    };
    const Start starts[] = {
        {11, 1, 0, ""},
        {22, 2, 0, ""},
        {22, std::nullopt, 0, ""},  // the last turn again: nothing recorded, nothing said
        {33, 3, 0, ""},
        {11, 4, 1, "These turn files are the same as turn 1's"},
        {22, 5, 2, "These turn files are the same as turn 2's"},
        {11, 6, 4, "These turn files are the same as turn 4's"},  // the latest of turns 1 and 4
        {44, 7, 0, ""},
    };
    History h;
    EntryTable entries{};
    TurnSources sources{};
    fill(entries, sources, {{0, TurnSource::target, 10, 10}});
    for (const Start& start : starts) {
        SCOPED_TRACE("digest " + std::to_string(start.digest) + " after turn " + std::to_string(h.last_turn()));
        const auto summary = record_turn(h, entries, sources, start.digest);
        ASSERT_EQ(summary.has_value(), start.recorded_as.has_value());
        if (!summary) continue;
        EXPECT_EQ(summary->turn, *start.recorded_as);
        EXPECT_EQ(summary->same_files_as, start.same_files_as);
        EXPECT_EQ(same_files_text(*summary), start.said);
    }
}

// The summary's "moved" (counted from the book, before and after the merge) sees a move
// along y alone.
TEST(HistoryTurns, AMoveAlongYAloneCountsAsMoved) {
    EntryTable entries{};
    for (std::size_t k = 0; k < 2; ++k) entries[k].owner = 3, entries[k].x = 10, entries[k].y = 10, entries[k].seen = 1;
    const SlotsBefore before = slots_before(entries);
    entries[0].y = 11;
    EXPECT_EQ(count_changes(entries, before).moved, 1);
}

// A history of `turns` turns numbered from `first`, each of `ships` sightings.
History history_of(int turns, int first, int ships) {
    History h;
    for (int t = 0; t < turns; ++t) {
        const auto number = static_cast<std::int16_t>(first + t);
        h.turns.push_back({number, static_cast<TurnDigest>(100 + t), h.sightings.size(), static_cast<std::size_t>(ships)});
        for (int slot = 0; slot < ships; ++slot) {
            Sighting s;
            s.turn = number;
            s.slot = static_cast<std::int16_t>(slot);
            s.x = static_cast<std::int16_t>(t);
            s.source = TurnSource::target;
            h.sightings.push_back(s);
        }
    }
    return h;
}

// The next turn after the last turn number: the turns numbered anew from 1, the oldest
// dropped first when every number is taken; the image still reads.
struct NumberCase {
    const char* name;
    int turns, first;
    int kept;        // turns after the new one is recorded
    int new_number;  // the new turn's number
};

const NumberCase number_cases[] = {
    {"FewTurnsNearTheEnd", 3, 32765, 4, 4},
    {"EveryNumberTaken", 32767, 1, 32767, 32767},
    {"BelowTheLastNumber", 2, 32765, 3, 32767},
};

class TurnNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TurnNumbers, RunningOutRenumbersAndNeverStopsRecording) {
    const NumberCase& c = GetParam();
    History h = history_of(c.turns, c.first, 1);
    EntryTable entries{};
    TurnSources sources{};
    fill(entries, sources, {{0, TurnSource::target, 5, 5}});
    const auto summary = record_turn(h, entries, sources, 7);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->turn, c.new_number);
    ASSERT_EQ(h.turns.size(), static_cast<std::size_t>(c.kept));
    EXPECT_EQ(h.last_turn(), c.new_number);
    EXPECT_EQ(h.sightings.back().turn, c.new_number);
    const std::vector<std::uint8_t> image = encode_history(h);
    const HistoryRead back = read_history(image.data(), image.size());
    ASSERT_EQ(back.verdict, HistoryVerdict::ok);
    EXPECT_EQ(back.history.turns.size(), h.turns.size());
}

INSTANTIATE_TEST_SUITE_P(History, TurnNumbers, ::testing::ValuesIn(number_cases), testing::case_name);

// A history that would pass its size limit drops its oldest turns, as many as it takes.
TEST(HistoryTurns, TheOldestTurnsAreDroppedToStayWithinTheLimit) {
    constexpr int ships = 500;
    History h = history_of(6, 1, ships);
    const std::size_t one_turn = (1 + ships) * 20;
    const std::size_t limit = 24 + 6 * one_turn;  // room for six turns exactly
    EntryTable entries{};
    TurnSources sources{};
    sources.fill(TurnSource::target);
    const auto seventh = record_turn(h, entries, sources, 7, nullptr, limit);
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->turn, 7);
    ASSERT_EQ(h.turns.size(), 6u);
    EXPECT_EQ(h.turns.front().number, 2);
    EXPECT_EQ(h.turns.front().first, 0u);
    EXPECT_EQ(h.sightings.front().turn, 2);
    EXPECT_EQ(encode_history(h).size(), limit);
    EXPECT_EQ(track_of(h, 0).size(), 6u);
    // The default limit holds 6,697 such turns: what docs/history-format.md says.
    EXPECT_EQ((largest_history - 24) / one_turn, 6697u);
}

// The fixture game of three turns, race 5: ship 10 (race 7) moves every turn, ship 20
// (race 3) is seen in turn 1 only, ship 30 (race 9) is new in turn 2 and moves on, own
// ship 5 stays where its position record puts it.
fixtures::TurnFiles fixture_turn(int turn) {
    fixtures::TurnFiles files;
    const auto t = static_cast<std::int16_t>(turn);
    files.targets.push_back({10, 7, 6, static_cast<std::int16_t>(1000 + 36 * t), 1500, 12, 90, "Drifter"});
    if (turn == 1) files.targets.push_back({20, 3, 4, 2000, 2000, 8, 180, "Gone Soon"});
    if (turn >= 2) files.targets.push_back({30, 9, 9, static_cast<std::int16_t>(2600 - 50 * t), 1200, 40, 270, "Newcomer"});
    files.ships.push_back({5, 5, 3, "Home Guard"});
    files.positions.assign(500, {});
    files.positions[4] = {1200, 1200, 0, 150};
    return files;
}

// One start of the program on the fixture game: the book built, the history opened, the
// book saved at the end.
TurnHistory start(const EmptyGame& game) {
    auto book = game.open_book();
    const EntryTable before = book->entry;
    open_history(*book);
    EXPECT_EQ(std::memcmp(&before, &book->entry, sizeof before), 0) << "the history changed the book";
    return std::move(book->turn_history);
}

TEST(HistoryTurns, ThreeTurnsOfAGameAreRecordedOnceEachAndReadBack) {
    EmptyGame game;
    const std::string hst = game.file("vexlor.hst");
    struct Step {
        int turn_files;
        const char* summary;  // "" when the start records nothing
    };
    const Step steps[] = {
        {1, "Turn 1: 3 new, 0 seen again, 0 not seen this turn, 0 moved, 0 contacts"},
        {2, "Turn 2: 1 new, 2 seen again, 1 not seen this turn, 1 moved, 0 contacts"},
        {2, ""},
        {3, "Turn 3: 0 new, 3 seen again, 1 not seen this turn, 2 moved, 0 contacts"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("start on turn files " + std::to_string(step.turn_files));
        ASSERT_TRUE(fixtures::write_turn(game.path(), 5, fixture_turn(step.turn_files)));
        const Bytes hst_before = testing::file_exists(hst) ? read_bytes(hst) : Bytes{};
        const TurnHistory h = start(game);
        EXPECT_EQ(h.notice, "");
        EXPECT_EQ(h.summary ? summary_text(*h.summary) : "", step.summary);
        if (!h.summary) {
            EXPECT_EQ(read_bytes(hst), hst_before) << "a turn merged again changes nothing";
        }
    }

    const Bytes image = read_bytes(hst);
    const HistoryRead read = read_history(image.data(), image.size());
    ASSERT_EQ(read.verdict, HistoryVerdict::ok);
    ASSERT_EQ(read.history.turns.size(), 3u);
    const std::vector<Sighting> drifter = track_of(read.history, 9);
    ASSERT_EQ(drifter.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(drifter[static_cast<std::size_t>(k)].turn, k + 1);
        EXPECT_EQ(drifter[static_cast<std::size_t>(k)].x, 1036 + 36 * k);
        EXPECT_EQ(drifter[static_cast<std::size_t>(k)].source, TurnSource::target);
    }
    EXPECT_EQ(drifter[2].warp, 6);
    EXPECT_EQ(drifter[2].heading, 90);
    EXPECT_EQ(drifter[2].owner, 7);
    EXPECT_EQ(drifter[2].hull, 12);
    ASSERT_EQ(track_of(read.history, 19).size(), 1u);
    const std::vector<Sighting> newcomer = track_of(read.history, 29);
    ASSERT_EQ(newcomer.size(), 2u);
    EXPECT_EQ(newcomer[0].turn, 2);
    const std::vector<Sighting> own = track_of(read.history, 4);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].source, TurnSource::own_ship) << "the ship file wins over the position file";
    EXPECT_EQ(own[0].x, 1200);
    EXPECT_EQ(own[0].mass, 150);
    EXPECT_EQ(own[0].heading, -1);

    // What the star map gets of it.
    const ShipTracks tracks = tracks_from_history(read.history);
    EXPECT_EQ(tracks.current_turn, 3);
    ASSERT_EQ(tracks.by_slot[9].size(), 3u);
    EXPECT_EQ(tracks.by_slot[9][2].turn, 3);
    EXPECT_EQ(tracks.by_slot[9][2].x, 1108);
    EXPECT_EQ(tracks.by_slot[19].size(), 1u);
    EXPECT_TRUE(tracks.by_slot[0].empty());
}

TEST(HistoryTurns, TheFirstStartWithABookButNoHistoryIsTurnOne) {
    EmptyGame game;
    ASSERT_TRUE(fixtures::write_turn(game.path(), 5, fixture_turn(1)));
    start(game);
    ASSERT_TRUE(fixtures::write_turn(game.path(), 5, fixture_turn(2)));
    std::filesystem::remove(game.file("vexlor.hst"));  // the player deleted it
    const TurnHistory h = start(game);
    ASSERT_TRUE(h.summary);
    EXPECT_EQ(h.summary->turn, 1);
    EXPECT_EQ(h.history.turns.size(), 1u);
}

// A start on a history file that cannot be used, run as an ordinary user, since root
// reads any file. The notice comes back through a pipe.
std::string notice_of_start(const std::string& path, const EntryTable& entries, const TurnSources& sources) {
    int fds[2];
    if (pipe(fds) != 0) return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        const std::string notice = start_history(path, entries, sources, 77).notice;
        const bool written = write(fds[1], notice.data(), notice.size()) == static_cast<ssize_t>(notice.size());
        _exit(written ? 0 : 3);
    }
    close(fds[1]);
    std::string notice;
    char block[256];
    ssize_t got = 0;
    while ((got = read(fds[0], block, sizeof block)) > 0) notice.append(block, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? notice : "(child failed)";
}

enum class Put { bytes, directory, fifo, unreadable };

struct DamageCase {
    const char* name;
    Put put;
    Bytes bytes;
    const char* notice;
};

TEST(HistoryDamage, AHistoryThatCannotBeUsedIsKeptAsideAndANewOneBegins) {
    const DamageCase cases[] = {
        {"empty", Put::bytes, {}, "vexlor.hst is empty: kept as vexlor.hst.1, a new history begins"},
        {"truncated mid-record", Put::bytes, cut(two_turns, 9),
         "vexlor.hst is cut short: kept as vexlor.hst.1, a new history begins"},
        {"wrong magic", Put::bytes, Bytes(300, 0x41),
         "vexlor.hst is not a Vexlor history: kept as vexlor.hst.1, a new history begins"},
        {"newer version", Put::bytes, with_word(two_turns, 16, 3),
         "vexlor.hst is from a newer Vexlor: kept as vexlor.hst.1, a new history begins"},
        {"records against the rules", Put::bytes, with_word(two_turns, record_at(1) + 4, 900),
         "vexlor.hst is damaged: kept as vexlor.hst.1, a new history begins"},
        {"a directory in its place", Put::directory, {},
         "vexlor.hst is a directory: kept as vexlor.hst.1, a new history begins"},
        {"a named pipe in its place", Put::fifo, {},
         "vexlor.hst is not a file: kept as vexlor.hst.1, a new history begins"},
        {"unreadable", Put::unreadable, two_turns, "vexlor.hst cannot be read: kept as vexlor.hst.1, a new history begins"},
    };
    EntryTable entries{};
    entries[9].x = 1234;
    TurnSources sources{};
    sources[9] = TurnSource::target;
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        const std::string hst = dir.file("vexlor.hst");
        switch (c.put) {
            case Put::bytes: write_bytes(hst, c.bytes); break;
            case Put::directory: ASSERT_EQ(mkdir(hst.c_str(), 0755), 0); break;
            case Put::fifo: ASSERT_EQ(mkfifo(hst.c_str(), 0644), 0); break;
            case Put::unreadable:
                write_bytes(hst, c.bytes);
                ASSERT_EQ(chmod(hst.c_str(), 0), 0);
                break;
        }
        EXPECT_EQ(notice_of_start(hst, entries, sources), c.notice);
        const std::string aside = dir.file("vexlor.hst.1");
        if (c.put == Put::bytes || c.put == Put::unreadable) {
            chmod(aside.c_str(), 0644);
            EXPECT_EQ(read_bytes(aside), c.bytes) << "kept as it was";
        } else {
            EXPECT_TRUE(std::filesystem::exists(aside));
        }
        const Bytes fresh = read_bytes(hst);
        const HistoryRead read = read_history(fresh.data(), fresh.size());
        ASSERT_EQ(read.verdict, HistoryVerdict::ok);
        ASSERT_EQ(read.history.sightings.size(), 1u);
        EXPECT_EQ(read.history.sightings[0].x, 1234);
        EXPECT_EQ(read.history.last_turn(), 1);
    }
}

TEST(HistoryDamage, AnEarlierKeptFileIsNeverOverwritten) {
    TempDir dir;
    const std::string hst = dir.file("vexlor.hst");
    write_bytes(hst, {1, 2, 3});
    write_bytes(dir.file("vexlor.hst.1"), {4, 5});
    const TurnHistory h = start_history(hst, EntryTable{}, TurnSources{}, 1);
    EXPECT_EQ(h.notice, "vexlor.hst is not a Vexlor history: kept as vexlor.hst.2, a new history begins");
    EXPECT_EQ(read_bytes(dir.file("vexlor.hst.1")), (Bytes{4, 5}));
    EXPECT_EQ(read_bytes(dir.file("vexlor.hst.2")), (Bytes{1, 2, 3}));
}

// The digest tells a turn from the next by any one of its three files: each changed
// alone, with the other two as they were, gives another digest.
TEST(HistoryTurns, TheDigestTakesEachOfTheThreeFiles) {
    TempDir dir;
    const std::string names[] = {dir.file("target5.dat"), dir.file("ship5.dat"), dir.file("shipxy5.dat")};
    for (const std::string& name : names) write_bytes(name, {1, 2, 3});
    const auto digest = [&] { return digest_of_turn_files(names[0], names[1], names[2]); };
    const TurnDigest first = digest();
    EXPECT_EQ(digest(), first) << "the same files, the same digest";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        write_bytes(name, {1, 2, 4});
        EXPECT_NE(digest(), first);
        write_bytes(name, {1, 2, 3});
    }
}

// Ten unusable histories in a row: nine kept, the oldest gone, the rest in order.
TEST(HistoryDamage, AtMostNineAreKeptTheOldestRemovedFirst) {
    TempDir dir;
    const std::string hst = dir.file("vexlor.hst");
    std::vector<std::string> notices;
    for (std::uint8_t round = 1; round <= 10; ++round) {
        write_bytes(hst, {round});
        notices.push_back(start_history(hst, EntryTable{}, TurnSources{}, round).notice);
    }
    EXPECT_EQ(notices[8], "vexlor.hst is not a Vexlor history: kept as vexlor.hst.9, a new history begins");
    EXPECT_EQ(notices[9], "vexlor.hst is not a Vexlor history: kept as vexlor.hst.9, a new history begins");
    std::vector<std::string> expected = {"vexlor.hst"};
    for (int n = 1; n <= 9; ++n) {
        expected.push_back("vexlor.hst." + std::to_string(n));
        EXPECT_EQ(read_bytes(dir.file("vexlor.hst." + std::to_string(n))), Bytes{static_cast<std::uint8_t>(n + 1)});
    }
    EXPECT_EQ(testing::list_dir(dir.path()), expected);
}

// A file larger than what is read says so: a matter of size, not of damage.
TEST(HistoryDamage, AFileTooLargeSaysItIsTooLarge) {
    TempDir dir;
    const std::string hst = dir.file("vexlor.hst");
    write_bytes(hst, {});
    ASSERT_EQ(truncate(hst.c_str(), static_cast<off_t>(largest_history) + 1), 0);
    EXPECT_EQ(start_history(hst, EntryTable{}, TurnSources{}, 1).notice,
              "vexlor.hst is larger than 64 MiB: kept as vexlor.hst.1, a new history begins");
}

TEST(HistoryDamage, AFileThatCannotBeMovedAsideIsLeftAloneAndNoHistoryIsKept) {
    TempDir dir;
    const std::string hst = dir.file("vexlor.hst");
    write_bytes(hst, {1, 2, 3});
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    EntryTable entries{};
    TurnSources sources{};
    sources[0] = TurnSource::target;
    EXPECT_EQ(notice_of_start(hst, entries, sources),
              "vexlor.hst is not a Vexlor history and cannot be moved aside: no history this time");
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(read_bytes(hst), (Bytes{1, 2, 3}));
    EXPECT_EQ(testing::list_dir(dir.path()), std::vector<std::string>{"vexlor.hst"});
}

}  // namespace
}  // namespace vexlor
