#pragma once

#include <cstdint>
#include <optional>

// What a click on the map picks: the region the pointer was last over. Colours are 0xRRGGBB of the zone-colour
// picture; none stands for a point outside it.
class TMapPick
{
public:
    // A new showing: nothing remembered, nothing picked.
    void Reset();

    // The pointer moved over a pixel: a colour other than black becomes the remembered one.
    void Move(std::optional<std::uint32_t> colour);

    // A press on a pixel, which counts as the pointer's last move: the remembered region's offset in hours (Bias
    // sign), or none. Black keeps the region the pointer came from.
    std::optional<double> Press(std::optional<std::uint32_t> colour);

    std::optional<std::uint32_t> RememberedColour() const { return m_remembered; }

private:
    std::optional<std::uint32_t> m_remembered;
};
