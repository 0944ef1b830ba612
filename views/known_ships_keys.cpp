#include "views/known_ships_keys.h"

#include "book/known_ships.h"

namespace vexlor {
namespace {

constexpr FilterKey filter_table[] = {
    {'V', "only ships seen this turn (again: all)", "V seen", &ShipFilter::seen_only, nullptr},
    {'F', "only ships and contacts not your own (J off; again: all)", "", &ShipFilter::foreign_only,
     &ShipFilter::threats_only},
    {'J', "threat view: who can reach you next turn (F off; again: all)", "",
     &ShipFilter::threats_only, &ShipFilter::foreign_only},
    {'C', "only contacts: positions without identity (again: all)", "", &ShipFilter::contacts_only, nullptr},
};

constexpr ChangeKey change_table[] = {
    {'W', TurnChange::new_ships},
    {'G', TurnChange::seen_again},
    {'O', TurnChange::not_seen},
    {'M', TurnChange::moved},
};

}  // namespace

std::span<const FilterKey> filter_keys() { return filter_table; }
std::span<const ChangeKey> change_keys() { return change_table; }

// The hints name the list's keys on its last row in the order of the table; "?" has its
// place on the row below, where a taller terminal shows it.
std::vector<KeyHelp> known_ships_keys() {
    std::vector<KeyHelp> keys = {
        {"Up Down", "move the bar a line"},
        {"PgUp PgDn", "move the bar a screen"},
        {"Home End", "the first or the last ship"},
        {"Enter", "close the list and go to the ship under the bar", "Enter go", 1},
        {"Esc", "close the list", "Esc back", 2},
    };
    // The sorts share one hint, on the first of them: "sort N R H S T".
    const std::size_t first_sort = keys.size();
    std::string sort_hint = "sort";
    for (const ShipSort& sort : ship_sorts()) {
        keys.push_back({std::string(1, sort.key), std::string("sort by ") + sort.label});
        sort_hint += std::string(" ") + sort.key;
    }
    keys[first_sort].hint = sort_hint;
    keys[first_sort].hint_place = 3;
    keys.push_back({"1-9 A B", "only that race (again: all races and contacts)", "race 1-9 A B", 4});
    keys.push_back({"0", "all races and contacts"});
    // The filters share one hint too, on the first of them: "V F J C W G O M".
    const std::size_t first_filter = keys.size();
    std::string filter_hint;
    for (const FilterKey& f : filter_keys()) {
        keys.push_back({std::string(1, f.key), f.description});
        filter_hint += (filter_hint.empty() ? "" : " ") + std::string(1, f.key);
    }
    for (const ChangeKey& c : change_keys()) {
        keys.push_back({std::string(1, c.key), std::string("only the summary's ") + change_label(c.change) + " (again: all)"});
        filter_hint += std::string(" ") + c.key;
    }
    keys.push_back({"L", "only allies, then neutrals, then enemies (again: all)"});
    keys[first_filter].hint = filter_hint;
    keys[first_filter].hint_place = 5;
    keys.push_back({"I", "intercept planner for the ship under the bar", "I plan", 6});
    keys.push_back({"?", "this list of keys", "? keys of the list"});
    return keys;
}

std::string known_ships_key_line(std::size_t width) { return key_hints(known_ships_keys(), width); }

}  // namespace vexlor
