#include "dsp/LegacyRandom.h"

namespace veldra
{

LegacyRandom::LegacyRandom()
{
    reset();
}

void LegacyRandom::reset()
{
    lag = { static_cast<std::int32_t>(0xCCCD4C2Eu),
            static_cast<std::int32_t>(0x19991A0Eu),
            static_cast<std::int32_t>(0xE66698DAu) };
    borrow = 1;
    congruential = 0x98948E2Cu;
    drawn = 0;
}

float LegacyRandom::next()
{
    // Two's-complement wrapping is the generator's arithmetic, so the
    // subtraction runs unsigned and is read back as signed.
    const auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(lag[1])
                                                       - static_cast<std::uint32_t>(lag[2])
                                                       - static_cast<std::uint32_t>(borrow));
    std::int32_t newest;
    if (difference > 0)
    {
        newest = difference;
        borrow = 0;
    }
    else
    {
        newest = static_cast<std::int32_t>(static_cast<std::uint32_t>(difference) - 18u);
        borrow = 1;
    }

    lag[2] = lag[1];
    lag[1] = lag[0];
    lag[0] = newest;

    congruential = congruential * 69069u + 1013904243u;
    ++drawn;

    const auto combined = static_cast<std::int32_t>(static_cast<std::uint32_t>(newest) + congruential);
    // The scaling is exact in double; the only rounding is the one to float,
    // which is why values next to full scale come out as exactly 1.
    return static_cast<float>(static_cast<double>(combined) * 0x1p-31);
}

} // namespace veldra
