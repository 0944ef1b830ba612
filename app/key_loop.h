#pragma once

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

// Runs the browser on `book` until Escape.
void browse(Book& book, const BrowserOperations& operations = standard_operations);

}  // namespace vexlor
