#pragma once
// Reading rich-text (.rtf) files for the read-only text views: the text with
// its paragraphs, bold, italic and underline, as HTML that a Qt text view
// shows. Fonts, colours, pictures and the other destinations are left out.
#include <filesystem>
#include <string>

namespace tarn {

std::string RtfToHtml(const std::string& rtf);
// The file's text as HTML: rich text converted, anything else shown as plain
// text. Empty when the file cannot be read.
std::string RichTextFileHtml(const std::filesystem::path& file);

}  // namespace tarn
