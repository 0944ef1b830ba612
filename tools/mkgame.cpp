// vexlor-mkgame: writes the invented demo game (or a full game for
// benchmarks) so Vexlor can be tried without a real host game.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/demo_game.h"
#include "tools/full_book.h"
#include "tools/hostile_game.h"
#include "tools/long_history.h"

namespace {

// Exit status for a refused command line; a failed write gives EXIT_FAILURE instead.
constexpr int bad_arguments = 2;

// `turn` already holds the default, so `turn_given` is what tells an explicit --turn 1 from no
// --turn at all; the checks for options that exclude each other depend on it.
struct Options {
    int turn = 1;
    bool turn_given = false;
    bool full = false;
    bool history = false;
    bool hostile = false;
    std::string host_dir;
    std::string game_dir;
};

// Returns the exit status so that parse can print the problem and leave in one statement.
int usage(const char* problem) {
    std::fprintf(stderr, "vexlor-mkgame: %s\n", problem);
    std::fprintf(stderr,
                 "usage: vexlor-mkgame [--turn N | --full [--history] | --hostile] HOSTDIR [GAMEDIR]\n"
                 "  Writes hullspec.dat, xyplan.dat and planet.nm into HOSTDIR and race %d's\n"
                 "  turn files into GAMEDIR (default HOSTDIR/game1).\n"
                 "  --turn N  turn 1 to %d of the demo game (default 1)\n"
                 "  --full    every ship id 1..500 in every turn file, and a book with a note\n"
                 "            on every ship, for benchmarks\n"
                 "  --history with --full: a history of %d turns of every ship (vexlor.hst)\n"
                 "  --hostile turn 1 with ship names, planet names and notes built to break\n"
                 "            a page that takes them as markup, and its book\n",
                 vexlor::fixtures::demo_race, vexlor::fixtures::demo_turns, vexlor::fixtures::long_history_turns);
    return bad_arguments;
}

// Takes a single digit from 1 to demo_turns. The size test comes first, so an empty text is
// refused before its first character is read, and "12" is refused too. `turn` is left alone on
// failure. The one-character rule limits demo_turns to 9.
bool parse_turn(const std::string& text, int& turn) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '0' + vexlor::fixtures::demo_turns) {
        return false;
    }
    turn = text[0] - '0';
    return true;
}

// Returns 0 when the options are good, else the exit status after a message.
int parse(const std::vector<std::string>& args, Options& options) {
    std::vector<std::string> dirs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--turn") {
            if (i + 1 == args.size()) return usage("--turn needs a number");
            // The increment consumes the number, which would otherwise be taken for a directory on
            // the next round. If --turn is repeated, the last one counts.
            if (!parse_turn(args[++i], options.turn)) return usage("unknown turn");
            options.turn_given = true;
        } else if (arg == "--full") {
            options.full = true;
        } else if (arg == "--history") {
            options.history = true;
        } else if (arg == "--hostile") {
            options.hostile = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to get here and counts as a directory name.
            return usage(("unknown option " + arg).c_str());
        } else {
            dirs.push_back(arg);
        }
    }
    // These checks wait until all arguments are read, so the order of options does not matter:
    // --history --full works as well as --full --history.
    if (options.full && options.turn_given) return usage("--turn and --full exclude each other");
    if (options.hostile && (options.full || options.turn_given)) return usage("--hostile goes alone");
    if (options.history && !options.full) return usage("--history goes with --full");
    if (dirs.empty()) return usage("HOSTDIR is missing");
    if (dirs.size() > 2) return usage("too many directories");
    options.host_dir = dirs[0];
    // With just "out" given, the turn files go to "out/game1".
    options.game_dir = dirs.size() == 2 ? dirs[1] : dirs[0] + "/game1";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program's name. With no arguments the list is empty, and parse answers that
    // HOSTDIR is missing.
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    if (const int status = parse(args, options); status != 0) return status;

    if (options.full) {
        // The order matters: the book is merged from the turn files, and the history starts from
        // that book. write_full_book has no result to test because it ends the program itself on
        // failure.
        if (!vexlor::fixtures::write_full_game(options.host_dir, options.game_dir)) return EXIT_FAILURE;
        vexlor::fixtures::write_full_book(options.game_dir);
        if (options.history && !vexlor::fixtures::write_long_history(options.game_dir)) return EXIT_FAILURE;
        return EXIT_SUCCESS;
    }
    if (options.hostile) {
        return vexlor::fixtures::write_hostile_game(options.host_dir, options.game_dir) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    // The turn files are written just when the host files succeeded.
    const bool ok = vexlor::fixtures::write_demo_host(options.host_dir) &&
                    vexlor::fixtures::write_demo_turn(options.game_dir, options.turn);
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
