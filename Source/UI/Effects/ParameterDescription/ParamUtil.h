#pragma once

#include <string>
#include <vector>

namespace FABB
{

/** Text helpers shared by the description parser and its converters.

    Everything here works on bytes and ASCII letters only, so nothing depends on the user's locale.
*/
namespace ParamUtil
{
/** The characters the library trims from every item and text it reads. */
inline constexpr const char* WhiteSpace = "\t\r\n ";

/** The pieces between separators, empty pieces included. An empty text gives one empty piece and a
    text ending in the separator ends in an empty piece, so there is always at least one piece.
*/
std::vector<std::string> Tokenize(const std::string& text, char separator);

/** The text without its leading and trailing characters from the set; "" when only those remain. */
std::string Trim(const std::string& text, const std::string& characters);

/** Reads "low~high": with two or more pieces the first is evaluated into low and, only when that
    succeeds, the second into high (pieces after the second are ignored). A piece that fails, or whose
    value is not a finite 32-bit number, leaves its target as it was; a text without "~" leaves both.
*/
void ParseRange(const std::string& text, float& low, float& high);

/** Evaluates a number written in a description (an expression with x = 0) into value. Fails, leaving
    value as it was, when the expression fails or its result is not a finite 32-bit number.
*/
bool EvaluateConstant(const std::string& text, float& value);

/** The field at index, or "" when the list is shorter: a missing field reads as empty text. */
std::string FieldAt(const std::vector<std::string>& fields, size_t index);

/** Whether text begins with prefix, ASCII letters compared without regard to case. */
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);

/** Whether the two texts are equal, ASCII letters compared without regard to case. */
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
} // namespace ParamUtil

} // namespace FABB
