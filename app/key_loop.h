#pragma once

#include <vector>

#include "screen/key_list.h"

namespace vexlor {

class Book;

// The operations behind Enter, P, S, W and F1. The browser uses standard_operations;
// tests put recorders in their place.
struct BrowserOperations {
    void (*info)(Book& book, int line);
    void (*print)(Book& book);
    void (*summary)(Book& book);
    void (*write)(Book& book);
    void (*help)(int left, int top, int right, int bottom);
};
extern const BrowserOperations standard_operations;

// A key of the browser's key tables as the help text and the man page name it, and its
// words in the hint row if it has any there.
struct BrowserKey {
    const char* label;  // "Enter", "F1", "PgUp", "N", "n"
    const char* what;   // what it does, in a few words
    const char* hint = "";  // "/ find"; "" for a key the hint row leaves out
    int hint_place = 0;     // its place in the hint row, 1 first
};
// The key as a line of a key list.
KeyHelp help_of(const BrowserKey& key);
// Every key the browser acts on, plain keys first, each table in its order, then the
// keys the terminal takes everywhere (Ctrl-L, Ctrl-Z).
std::vector<BrowserKey> browser_keys();
// The same keys one line per action, as the key-list pop-up and the hint row take them:
// keys that do the same thing (N and n) share a line, "N n".
std::vector<KeyHelp> browser_key_lines();

// Runs the browser on `book` until Escape or q.
void browse(Book& book, const BrowserOperations& operations = standard_operations);

}  // namespace vexlor
