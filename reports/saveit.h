#pragma once
// The printed ship list.

#include <string>

namespace vexlor {

class Book;

// Prints every ship of the book on the printer.
void PrintData(Book& book);
// Sends one text to the printer, byte by byte.
void printthis(const char* text);

}  // namespace vexlor
