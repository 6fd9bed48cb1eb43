#pragma once
#include <string>
#include <string_view>

// The colour and style tags of rich text ("<color=red>", "</color>", "<b>", "<size=40>"...), read the
// same way by the UI's text and the log's terminal output.
namespace RichTags {

enum class Kind { None, ColorOpen, ColorClose, Style };

std::string Lower(std::string_view s);

// The tag starting at text[i] == '<': its kind, its length and, for a colour, its value without quotes.
Kind Read(std::string_view text, size_t i, size_t& len, std::string_view& value);

}  // namespace RichTags
