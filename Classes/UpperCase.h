#pragma once
// Upper-casing of the words file's text, in place, the way the game compares words: byte for byte.

#include <cstddef>

/// Upper-cases two-byte Cyrillic text (а..я become А..Я); other pairs stay. Returns the length in bytes.
int toUpperCase(char* s);

/// Upper-cases Latin text: a..z, and the letters à..ÿ led by 0xC3; every other byte above 'Z' is lowered
/// by 0x20 too. Returns the length in bytes.
int toUpperCaseC(char* s);

/// The same two for the first `length` bytes of `s`, which need no NUL after them: the words file's
/// reader knows each field's length.
void toUpperCase(char* s, std::size_t length);
void toUpperCaseC(char* s, std::size_t length);
