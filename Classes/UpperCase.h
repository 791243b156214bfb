#pragma once
// Upper-casing of the words file's text, in place, the way the game compares words: byte for byte.

/// Upper-cases two-byte Cyrillic text (а..я become А..Я); other pairs stay. Returns the length in bytes.
int toUpperCase(char* s);

/// Upper-cases Latin text: a..z, and the letters à..ÿ led by 0xC3; every other byte above 'Z' is lowered
/// by 0x20 too. Returns the length in bytes.
int toUpperCaseC(char* s);
