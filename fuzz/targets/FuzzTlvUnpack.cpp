#include <cstdlib>
#include <vector>

#include "CTLVCol.h"
#include "FuzzTargets.h"

int FuzzTlvUnpack(const std::uint8_t* data, std::size_t size) {
    CTLVCol col;
    const bool complete = col.Unpack(data, static_cast<DWORD>(size));
    const std::vector<BYTE> again = col.Serialize();
    // Whatever was parsed is a prefix of the input, and all of it when nothing was left.
    if (again.size() > size || !std::equal(again.begin(), again.end(), data) ||
        complete != (again.size() == size)) {
        std::abort();
    }
    return 0;
}
