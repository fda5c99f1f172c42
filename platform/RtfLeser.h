#pragma once
// A small RTF reader for the help and tips texts: paragraphs, bold, italic, underline,
// strike-out, super- and subscript, font faces and sizes, colours, alignment, indents,
// tabs and tab stops, \'xx bytes (Windows-1252) and \u characters. Pictures, objects and
// other destinations are skipped, unknown control words ignored. Any input is read without
// fault: a truncated text, unbalanced braces, deep nesting or binary data give what could
// be read.
#include <string_view>

class QTextDocument;

// Replaces the document's contents with the RTF text. A text that does not begin with
// "{\rtf" is taken as plain Windows-1252 text (lines become paragraphs), as the rich
// edit did. Returns true when the text was RTF.
bool LeseRtf(std::string_view rtf, QTextDocument& doc);
