/*
 * Remembers the last non-black colour the pointer crossed and turns a press into that region's
 * offset through the map region table.
 */
#include "worldtime/map_pick.h"

#include "worldtime/map_regions.h"

void TMapPick::Reset()
{
    m_remembered.reset();
}

void TMapPick::Move(std::optional<std::uint32_t> colour)
{
    if (colour && *colour != 0) {
        m_remembered = colour;
    }
}

std::optional<double> TMapPick::Press(std::optional<std::uint32_t> colour)
{
    Move(colour);
    return m_remembered ? OffsetOfRegionColour(*m_remembered) : std::nullopt;
}
