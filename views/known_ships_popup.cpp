// The known-ships list pop-up: its keys and the bar. What a row shows is in
// known_ships_screen.cpp, which rows there are in known_ships.cpp.

#include "views/known_ships_popup.h"

#include <algorithm>

#include "book/book.h"
#include "book/folded_text.h"
#include "views/known_ships_screen.h"
#include "screen/console.h"
#include "screen/key_list.h"
#include "screen/saved_area.h"
#include "screen/scroll.h"

namespace vexlor {
namespace {

constexpr std::uint8_t key_keys = '?';

struct ListState {
    const Book& book;
    KnownShipsView& view;
    KnownShips list;
    ScrollView rows;  // the bar and the first row on the screen

    // Builds the rows for the view's order and filter, the bar on `ship` if it is listed.
    void rebuild(int ship) {
        list = list_known_ships(book, view.filter, ship_sorts()[static_cast<std::size_t>(view.sort)]);
        const auto at = std::find_if(list.rows.begin(), list.rows.end(), [ship](const KnownShip& r) { return r.ship == ship; });
        rows = ScrollView{static_cast<int>(list.rows.size()), list_rows_shown};
        rows.put_bar(at == list.rows.end() ? 0 : static_cast<int>(at - list.rows.begin()));
    }
    int ship_under_bar() const { return list.rows.empty() ? 0 : list.rows[static_cast<std::size_t>(rows.bar)].ship; }
};

struct FilterKey {
    char key;
    const char* description;
    bool ShipFilter::*flag;
};
constexpr FilterKey filter_keys[] = {
    {'V', "only ships seen this turn (again: all)", &ShipFilter::seen_only},
    {'F', "only foreign ships (again: all)", &ShipFilter::foreign_only},
    {'J', "only foreign ships within one jump of an own ship (again: all)", &ShipFilter::threats_only},
};

// Sorts or filters for a letter or digit key; false for a key that does neither.
bool reorder(ShipFilter& filter, int& sort, int code) {
    const auto sorts = ship_sorts();
    for (std::size_t i = 0; i < sorts.size(); ++i) {
        if (!same_folded(sorts[i].key, code)) continue;
        sort = static_cast<int>(i);
        return true;
    }
    for (const FilterKey& f : filter_keys) {
        if (!same_folded(f.key, code)) continue;
        filter.*f.flag = !(filter.*f.flag);
        return true;
    }
    if (code == '0') {
        filter.race = 0;
        return true;
    }
    const int race = race_of_code(code);
    if (race == 0) return false;
    filter.race = filter.race == race ? 0 : race;
    return true;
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
    keys.push_back({"1-9 A B", "only that race (again: all races)"});
    keys.push_back({"0", "all races"});
    for (const FilterKey& f : filter_keys) keys.push_back({std::string(1, f.key), f.description});
    keys.push_back({"?", "this list of keys"});
    return keys;
}

std::optional<int> known_ships_popup(const Book& book, KnownShipsView& view, int start) {
    const SavedCursor cursor;
    const SavedArea covered(1, 1, screen_cols, screen_rows);
    ListState s{book, view, {}, {}};
    s.rebuild(start);
    for (;;) {
        draw_known_ships(book, view, s.list, s.rows.top, s.rows.bar);
        const KeyEvent key = wait_for_key();
        if (key.kind == KeyEvent::Kind::extended) {
            if (const auto move = scroll_move_of(key)) s.rows.move(*move);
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
        const int keep = s.ship_under_bar();
        if (reorder(view.filter, view.sort, code)) s.rebuild(keep);
    }
}

}  // namespace vexlor
