/*
 * Looks sprite names up by enum index; at() throws on an index past the table.
 */
#include "rules/view.h"

#include <array>

std::string_view spriteName(Sprite sprite)
{
    static constexpr std::array<std::string_view, kSpriteCount> names{
        "veka", "veks", "tori", "card(1)", "card(2)", "card(3)", "card(4)", "card(5)",
    };
    return names.at(static_cast<std::size_t>(spriteIndex(sprite)));
}
