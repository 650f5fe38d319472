#include "CTLV.h"

#include "CBuffer.h"

CTLV::CTLV(WORD type, BYTE value) : type_(type), data_{value} {}

CTLV::CTLV(WORD type, DWORD value) : type_(type), data_(4) {
    CBuffer::Pack32(data_.data(), value);
}

CTLV::CTLV(WORD type, WORD length, const BYTE* data) {
    Load(type, length, data);
}

void CTLV::Load(WORD type, WORD length, const BYTE* data) {
    type_ = type;
    if (data != nullptr) {
        data_.assign(data, data + length);
    } else {
        data_.assign(length, 0);
    }
}
