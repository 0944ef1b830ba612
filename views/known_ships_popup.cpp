// The known-ships list pop-up: its keys and the bar. What a row shows is in
// known_ships_screen.cpp, which rows there are in known_ships.cpp.

#include "views/known_ships_popup.h"

#include <algorithm>
#include <cctype>

#include "book/book.h"
#include "views/intercept_popup.h"
#include "views/known_ships_screen.h"
#include "screen/console.h"
#include "screen/key_list.h"
#include "screen/saved_area.h"

namespace vexlor {
namespace {

constexpr std::uint8_t key_keys = '?';
constexpr int key_intercept = 'I';

struct ListState {
    const Book& book;
    KnownShipsView& view;
    KnownShips list;
    int bar = 0;  // the row under the bar, 0-based
    int top = 0;  // the first row on the screen

    // Builds the rows for the view's order and filter, the bar on `ship` if it is listed.
    void rebuild(int ship) {
        list = list_known_ships(book, view.filter, ship_sorts()[static_cast<std::size_t>(view.sort)]);
        const auto at = std::find_if(list.rows.begin(), list.rows.end(), [ship](const KnownShip& r) { return r.ship == ship; });
        bar = at == list.rows.end() ? 0 : static_cast<int>(at - list.rows.begin());
        top = 0;
        move_bar(0);
    }
    int ship_under_bar() const { return list.rows.empty() ? 0 : list.rows[static_cast<std::size_t>(bar)].ship; }
    // Moves the bar by `step` rows, held inside the list, and scrolls to keep it shown.
    void move_bar(int step) {
        const int last = std::max(0, static_cast<int>(list.rows.size()) - 1);
        bar = std::clamp(bar + step, 0, last);
        top = std::clamp(top, bar - list_rows_shown + 1, bar);
    }
};

// The race a race-code key names (1..9, A or a, B or b), or 0.
int race_of_key(int code) {
    if (code >= '1' && code <= '9') return code - '0';
    const int letter = std::toupper(code);
    return letter == 'A' ? 10 : letter == 'B' ? 11 : 0;
}

struct FilterKey {
    char key;
    const char* description;
    bool ShipFilter::*flag;
};
constexpr FilterKey filter_keys[] = {
    {'V', "only ships seen this turn (again: all)", &ShipFilter::seen_only},
    {'F', "only ships and contacts not your own (again: all)", &ShipFilter::foreign_only},
    {'J', "threat view: who can reach your ships of this turn (again: all)", &ShipFilter::threats_only},
    {'C', "only contacts: positions without identity (again: all)", &ShipFilter::contacts_only},
};

// The merge summary's numbers, one filter each; one of them at a time.
struct ChangeKey {
    char key;
    TurnChange change;
};
constexpr ChangeKey change_keys[] = {
    {'W', TurnChange::new_ships},
    {'G', TurnChange::seen_again},
    {'O', TurnChange::not_seen},
    {'M', TurnChange::moved},
};

// Sorts or filters for a letter or digit key; false for a key that does neither.
bool reorder(ShipFilter& filter, int& sort, int code) {
    const int letter = std::toupper(code);
    const auto sorts = ship_sorts();
    for (std::size_t i = 0; i < sorts.size(); ++i) {
        if (sorts[i].key != letter) continue;
        sort = static_cast<int>(i);
        return true;
    }
    for (const FilterKey& f : filter_keys) {
        if (f.key != letter) continue;
        filter.*f.flag = !(filter.*f.flag);
        return true;
    }
    for (const ChangeKey& c : change_keys) {
        if (c.key != letter) continue;
        filter.change = filter.change == c.change ? TurnChange::any : c.change;
        return true;
    }
    if (code == '0') {
        filter.race = 0;
        return true;
    }
    const int race = race_of_key(code);
    if (race == 0) return false;
    filter.race = filter.race == race ? 0 : race;
    return true;
}

void on_extended(ListState& s, std::uint8_t code) {
    const int page = list_rows_shown;
    switch (code) {
    case scan::up: s.move_bar(-1); break;
    case scan::down: s.move_bar(1); break;
    case scan::page_up: s.move_bar(-page); break;
    case scan::page_down: s.move_bar(page); break;
    case scan::home: s.move_bar(-book_slots); break;
    case scan::end: s.move_bar(book_slots); break;
    default: break;
    }
}

}  // namespace

std::vector<KeyHelp> known_ships_keys() {
    std::vector<KeyHelp> keys = {
        {"Up Down", "move the bar a line"},
        {"PgUp PgDn", "move the bar a screen"},
        {"Home End", "the first or the last ship"},
        {"Enter", "close the list and go to the ship under the bar"},
        {"Esc", "close the list"},
    };
    for (const ShipSort& sort : ship_sorts()) keys.push_back({std::string(1, sort.key), std::string("sort by ") + sort.label});
    keys.push_back({"1-9 A B 0", "only that race (again, or 0: all races and contacts)"});
    for (const FilterKey& f : filter_keys) keys.push_back({std::string(1, f.key), f.description});
    for (const ChangeKey& c : change_keys) {
        keys.push_back({std::string(1, c.key), std::string("only the summary's ") +
                                                   change_label(c.change) + " (again: all)"});
    }
    keys.push_back({"I", "intercept planner for the ship under the bar"});
    keys.push_back({"?", "this list of keys"});
    return keys;
}

std::optional<int> known_ships_popup(const Book& book, KnownShipsView& view, int start) {
    const SavedCursor cursor;
    const SavedArea covered(1, 1, screen_cols, screen_rows);
    ListState s{book, view, {}};
    s.rebuild(start);
    for (;;) {
        draw_known_ships(book, view, s.list, s.top, s.bar);
        const KeyEvent key = wait_for_key();
        if (key.kind == KeyEvent::Kind::extended) {
            on_extended(s, key.code);
            continue;
        }
        const int code = key.code;
        if (code == key::escape) return std::nullopt;
        if (code == key::enter) {
            if (s.ship_under_bar() == 0) return std::nullopt;
            return s.ship_under_bar();
        }
        if (code == key_keys) {
            show_key_list(known_ships_keys());
            continue;
        }
        if (std::toupper(code) == key_intercept) {
            if (s.ship_under_bar() != 0) show_intercept(book, s.ship_under_bar());
            continue;
        }
        const int keep = s.ship_under_bar();
        if (reorder(view.filter, view.sort, code)) s.rebuild(keep);
    }
}

}  // namespace vexlor
