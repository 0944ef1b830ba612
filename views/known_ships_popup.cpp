// The known-ships list pop-up: its keys and the bar. What a row shows is in
// known_ships_screen.cpp, which rows there are in known_ships.cpp.

#include "views/known_ships_popup.h"

#include <algorithm>

#include "book/book.h"
#include "book/folded_text.h"
#include "views/intercept_popup.h"
#include "views/known_ships_keys.h"
#include "views/known_ships_screen.h"
#include "screen/console.h"
#include "screen/key_list.h"
#include "screen/saved_area.h"
#include "screen/scroll.h"

namespace vexlor {
namespace {

constexpr std::uint8_t key_keys = '?';
constexpr int key_intercept = 'I';
constexpr int key_relation = 'L';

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

// Sorts or filters for a letter or digit key; false for a key that does neither.
bool reorder(ShipFilter& filter, int& sort, int code) {
    const auto sorts = ship_sorts();
    for (std::size_t i = 0; i < sorts.size(); ++i) {
        if (!same_folded(sorts[i].key, code)) continue;
        sort = static_cast<int>(i);
        return true;
    }
    for (const FilterKey& f : filter_keys()) {
        if (!same_folded(f.key, code)) continue;
        filter.*f.flag = !(filter.*f.flag);
        if (filter.*f.flag && f.turns_off) filter.*f.turns_off = false;
        return true;
    }
    for (const ChangeKey& c : change_keys()) {
        if (!same_folded(c.key, code)) continue;
        filter.change = filter.change == c.change ? TurnChange::any : c.change;
        return true;
    }
    if (code == '0') {
        filter.race = 0;
        return true;
    }
    if (same_folded(key_relation, code)) {
        filter.relation = next_relation_filter(filter.relation);
        return true;
    }
    const int race = race_of_code(code);
    if (race == 0) return false;
    filter.race = filter.race == race ? 0 : race;
    return true;
}

// The row below the screen while the list is open: its "?" hint and where the bar is.
std::string list_status(const ScrollView& rows) {
    std::string hint;
    for (const KeyHelp& k : known_ships_keys()) {
        if (k.keys == "?") hint = k.hint;
    }
    const std::string where = rows.count == 0 ? "no ship" : "row " + std::to_string(rows.bar + 1) + "/" + std::to_string(rows.count);
    return status_row(hint, where, screen_cols);
}

}  // namespace

std::optional<int> known_ships_popup(const Book& book, KnownShipsView& view, int start) {
    const SavedCursor cursor;
    const SavedArea covered(1, 1, screen_cols, screen_rows);
    ListState s{book, view, {}, {}};
    s.rebuild(start);
    for (;;) {
        draw_known_ships(book, view, s.list, s.rows.top, s.rows.bar);
        set_status_line(list_status(s.rows));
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
        if (same_folded(key_intercept, code)) {
            if (s.ship_under_bar() != 0) show_intercept(book, s.ship_under_bar());
            continue;
        }
        const int keep = s.ship_under_bar();
        if (reorder(view.filter, view.sort, code)) s.rebuild(keep);
    }
}

}  // namespace vexlor
