/*
 * Tests the type-length-value code: CBuffer's big-endian packing, single CTLV elements, and
 * CTLVCol collections, which serialise each element as a 2-byte type, a 2-byte length and its
 * data. A collection can be unpacked from plain bytes or built from a SharedBytes block through a
 * batch of copies. Damaged input keeps the whole elements read before the damage, and Unpack
 * reports whether the input ended on an element boundary. Further tests check that elements and
 * collections keep their bytes through copies, moves and the loss of what they were made from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CBuffer.h"
#include "CTLV.h"
#include "CTLVCol.h"
#include "SharedBytes.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes DataOf(const CTLV& tlv) {
    // Copies the element's data into a plain vector, so tests compare bytes.
    return Bytes(tlv.GetData(), tlv.GetData() + tlv.GetDataLength());
}

TEST(CBuffer, BothWidthsAreBigEndian) {
    BYTE bytes[4] = {};
    CBuffer::Pack32(bytes, 0x01020304);
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(CBuffer::Unpack32(bytes), 0x01020304u);
    CBuffer::Pack16(bytes, 0xFFF3);
    // Pack16 writes only the first two bytes of the buffer.
    EXPECT_EQ(Bytes(bytes, bytes + 2), (Bytes{0xFF, 0xF3}));
    EXPECT_EQ(CBuffer::Unpack16(bytes), 0xFFF3);
}

TEST(CTLV, ConstructorsGiveTheirByteForms) {
    const BYTE data[] = {9, 8, 7};
    EXPECT_EQ(DataOf(CTLV(1, BYTE{0xAB})), (Bytes{0xAB}));
    EXPECT_EQ(DataOf(CTLV(2, DWORD{0x12345678})), (Bytes{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(DataOf(CTLV(3, WORD{3}, data)), (Bytes{9, 8, 7}));
    // Length 0 with a null pointer gives an element that is empty and whose data pointer is null.
    EXPECT_EQ(CTLV(3, WORD{0}, nullptr).GetDataLength(), 0);
    EXPECT_EQ(CTLV(3, WORD{0}, nullptr).GetData(), nullptr);
}

TEST(CTLV, LoadReplacesTypeAndDataAndCopies) {
    BYTE data[] = {1, 2};
    CTLV tlv(7, DWORD{5});
    tlv.Load(8, 2, data);
    // Changing the source after Load does not show in the element, so Load copies the bytes.
    data[0] = 99;
    EXPECT_EQ(tlv.GetType(), 8);
    EXPECT_EQ(DataOf(tlv), (Bytes{1, 2}));
}

CTLVCol Sample() {
    const BYTE text[] = {'h', 'i'};
    CTLVCol col;
    col.push_back(CTLV(1, DWORD{1}));
    col.push_back(CTLV(4, WORD{2}, text));
    col.push_back(CTLV(3, WORD{0}, nullptr));
    col.push_back(CTLV(1, BYTE{5}));
    return col;
}

// Each element takes 4 header bytes plus its data: 8 + 6 + 4 + 5 = 23 bytes, so the elements end
// at 8, 14, 18 and 23.
const Bytes kSampleBytes = {0, 1, 0, 4, 0,   0,   0, 1,  // type 1, length 4
                            0, 4, 0, 2, 'h', 'i',        // type 4, length 2
                            0, 3, 0, 0,                  // type 3, empty
                            0, 1, 0, 1, 5};              // type 1 again, one byte

TEST(CTLVCol, SerialisedFormIsTypeLengthDataInOrder) {
    const CTLVCol col = Sample();
    EXPECT_EQ(col.Serialize(), kSampleBytes);
    EXPECT_EQ(col.GetDataLength(), kSampleBytes.size());
    // The caller owns the returned block and frees it with std::free.
    BYTE* block = col.GetBuffer(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Bytes(block, block + kSampleBytes.size()), kSampleBytes);
    std::free(block);
    EXPECT_EQ(CTLVCol().GetDataLength(), 0u);
}

TEST(CTLVCol, UnpackAppendsWhatSerializeWrote) {
    CTLVCol col;
    col.push_back(CTLV(9, BYTE{9}));
    // Unpack appends after the element already present, giving 1 + 4 = 5.
    EXPECT_TRUE(col.Unpack(kSampleBytes.data(), static_cast<DWORD>(kSampleBytes.size())));
    ASSERT_EQ(col.size(), 5u);
    EXPECT_EQ(col[0].GetType(), 9);
    CTLVCol tail;
    for (std::size_t i = 1; i < col.size(); ++i) {
        tail.push_back(col[i]);
    }
    EXPECT_EQ(tail, Sample());
}

TEST(CTLVCol, GetTLVFindsTheFirstOfItsType) {
    CTLVCol col = Sample();
    ASSERT_NE(col.GetTLV(1), nullptr);
    // Two elements have type 1; the first one, 4 bytes long, is returned.
    EXPECT_EQ(col.GetTLV(1)->GetDataLength(), 4);
    EXPECT_EQ(col.GetTLV(2), nullptr);
}

TEST(CTLVCol, PutReplacesInPlaceOrAppends) {
    CTLVCol col = Sample();
    // Type 4 already sits at index 1 and is replaced there; type 6 is new and is appended, so the
    // size becomes 5.
    col.Put(CTLV(4, BYTE{1}));
    col.Put(CTLV(6, BYTE{2}));
    ASSERT_EQ(col.size(), 5u);
    EXPECT_EQ(col[1], CTLV(4, BYTE{1}));
    EXPECT_EQ(col[4], CTLV(6, BYTE{2}));
}

TEST(CTLVCol, DamagedInputKeepsTheWholeElementsBeforeTheDamage) {
    struct Case {
        const char* name;
        std::size_t length;  // prefix of kSampleBytes
        std::size_t elements;
        bool complete;
    };
    // With the boundaries at 8, 14, 18 and 23: a 1-byte prefix is a partial type, 13 stops inside
    // "hi", 14 ends the second element, and 20 reads the fourth element's type but not its length.
    for (const Case c : std::vector<Case>{{"empty", 0, 0, true},
                                          {"partial type", 1, 0, false},
                                          {"partial data", 13, 1, false},
                                          {"element boundary", 14, 2, true},
                                          {"partial header", 20, 3, false},
                                          {"whole", 23, 4, true}}) {
        CTLVCol col;
        EXPECT_EQ(col.Unpack(kSampleBytes.data(), static_cast<DWORD>(c.length)), c.complete)
            << c.name;
        EXPECT_EQ(col.size(), c.elements) << c.name;

        // The same prefix taken from a shared block must give an equal collection.
        SharedBytes block = SharedBytes::Allocate(c.length);
        std::copy_n(kSampleBytes.begin(), c.length, block.Fill());
        SharedBytes::Copies copies(block);
        EXPECT_EQ(CTLVCol(copies, 0, static_cast<DWORD>(c.length)), col) << c.name;
    }
}

TEST(CTLVCol, LengthBeyondTheInputStopsParsing) {
    // The length 0xFFFF claims far more than the 3 data bytes that follow, so nothing is kept and
    // Unpack reports false.
    const Bytes bytes = {0, 1, 0xFF, 0xFF, 1, 2, 3};
    CTLVCol col;
    EXPECT_FALSE(col.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())));
    EXPECT_TRUE(col.empty());
}

TEST(CTLVCol, LargestElementRoundTrips) {
    const Bytes data(CTLV::kMaxDataLength, 0x5A);
    CTLVCol col;
    col.push_back(CTLV(2, static_cast<WORD>(data.size()), data.data()));
    const Bytes bytes = col.Serialize();
    // One 4-byte header plus kMaxDataLength bytes of data.
    EXPECT_EQ(bytes.size(), 4 + data.size());
    CTLVCol back;
    EXPECT_TRUE(back.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())));
    EXPECT_EQ(back, col);
}

// Elements hold short data in place and share longer data; either way a copy reads the
// same bytes, equality looks at the bytes, and what the copy was made from may go.
TEST(CTLV, CopiesAndMovesKeepTheirBytesWhereverTheyAreHeld) {
    const Bytes longText(40, 'x');
    // Sizes 0, 1, 4, 5 and 40 cover both the in-place and the shared storage named in the comment
    // above.
    for (const Bytes& data :
         {Bytes{}, Bytes{7}, Bytes{1, 2, 3, 4}, Bytes{1, 2, 3, 4, 5}, longText}) {
        SCOPED_TRACE(data.size());
        auto original = std::make_unique<CTLV>(4, static_cast<WORD>(data.size()), data.data());
        const CTLV copy = *original;
        CTLV assigned(1, BYTE{1});
        assigned = *original;
        CTLV moved = std::move(*original);
        EXPECT_EQ(original->GetDataLength(), 0);  // a moved-from element is empty
        // The original is freed, so the copies cannot rely on its storage.
        original.reset();
        const CTLV* const copies[] = {&copy, &assigned, &moved};
        for (const CTLV* tlv : copies) {
            EXPECT_EQ(tlv->GetType(), 4);
            EXPECT_EQ(DataOf(*tlv), data);
        }
        EXPECT_EQ(copy, moved);
        // The same bytes under another type are unequal; the last check shows that different bytes
        // of the same type and length are unequal too.
        EXPECT_NE(copy, CTLV(5, static_cast<WORD>(data.size()), data.data()));
    }
    EXPECT_NE(CTLV(4, WORD{5}, longText.data()), CTLV(4, WORD{5}, Bytes(5, 'y').data()));
}

// Unpacking from a shared block gives the same collection as unpacking a copy, and the
// elements stay readable after the block's own holder and the collection they came from
// are gone.
TEST(CTLVCol, UnpackFromASharedBlockEqualsUnpackFromBytes) {
    const Bytes text(30, 't');
    CTLVCol source = Sample();
    source.push_back(CTLV(4, static_cast<WORD>(text.size()), text.data()));
    const Bytes serialised = source.Serialize();
    // Three filler bytes of 0xEE come before the collection, so the block is read from offset 3.
    Bytes file(3 + serialised.size(), 0xEE);  // the collection starts at an offset in the block
    std::copy(serialised.begin(), serialised.end(), file.begin() + 3);

    SharedBytes block = SharedBytes::Allocate(file.size());
    std::copy(file.begin(), file.end(), block.Fill());
    std::unique_ptr<CTLVCol> fromBlock;
    {
        SharedBytes::Copies copies(block);
        fromBlock = std::make_unique<CTLVCol>(copies, 3, static_cast<DWORD>(serialised.size()));
    }
    // The block's own holder goes here, and the batch ended above; fromBlock must still read its
    // data.
    block = SharedBytes();
    CTLVCol copied;
    EXPECT_TRUE(copied.Unpack(serialised.data(), static_cast<DWORD>(serialised.size())));
    EXPECT_EQ(*fromBlock, copied);
    EXPECT_EQ(*fromBlock, source);

    // Index 4 is the 30-byte text appended after the sample's four elements.
    const CTLV kept = (*fromBlock)[4];
    fromBlock.reset();
    EXPECT_EQ(DataOf(kept), text);
}

// Copies made in a batch, many more than one step of holders, keep the block alive after
// its own holder and the batch are gone, and the last of them frees it (the sanitizer build
// finds a block freed too early or never).
TEST(SharedBytes, BatchCopiesHoldTheBlockUntilTheLastIsGone) {
    const Bytes text(100, 'b');
    SharedBytes block = SharedBytes::Allocate(text.size());
    std::copy(text.begin(), text.end(), block.Fill());
    std::vector<SharedBytes> holders;
    {
        SharedBytes::Copies copies(block);
        for (int i = 0; i < 10000; ++i) {
            holders.push_back(copies.Make());
        }
    }
    block = SharedBytes();
    // The holders shrink to 9999, then 1, then 0; each one left must still read all 100 bytes, and
    // dropping the last frees the block.
    for (std::size_t kept : {std::size_t{9999}, std::size_t{1}, std::size_t{0}}) {
        holders.resize(kept);
        for (const SharedBytes& holder : holders) {
            ASSERT_EQ(Bytes(holder.Data(), holder.Data() + holder.Size()), text);
        }
    }

    // A batch over an empty SharedBytes makes copies whose data is null.
    SharedBytes::Copies ofNothing{SharedBytes()};
    EXPECT_EQ(ofNothing.Make().Data(), nullptr);
}

// Up to four elements stay inside the collection, more move to a list of their own; order,
// lookups, copies and clearing work the same on both sides of that line.
TEST(CTLVCol, CollectionsOfAnySizeKeepTheirOrder) {
    // Counts 0, 1, 4, 5 and 9 fall on both sides of the four-element line named above.
    for (int count : {0, 1, 4, 5, 9}) {
        SCOPED_TRACE(count);
        CTLVCol col;
        for (int i = 0; i < count; ++i) {
            col.push_back(CTLV(static_cast<WORD>(i), static_cast<DWORD>(i * 1000)));
        }
        ASSERT_EQ(col.size(), static_cast<std::size_t>(count));
        int expected = 0;
        for (const CTLV& tlv : col) {
            EXPECT_EQ(tlv, CTLV(static_cast<WORD>(expected), static_cast<DWORD>(expected * 1000)));
            ++expected;
        }
        EXPECT_EQ(expected, count);
        if (count > 0) {
            // GetTLV points into the collection itself, at the same address that indexing gives.
            EXPECT_EQ(col.GetTLV(static_cast<WORD>(count - 1)),
                      &col[static_cast<std::size_t>(count - 1)]);
        }
        CTLVCol copy = col;
        CTLVCol moved = std::move(col);
        // The moved-from collection is left empty.
        EXPECT_TRUE(col.empty());
        EXPECT_EQ(copy, moved);
        CTLVCol back;
        const Bytes bytes = moved.Serialize();
        EXPECT_TRUE(back.Unpack(bytes.data(), static_cast<DWORD>(bytes.size())));
        EXPECT_EQ(back, moved);
        moved.clear();
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(moved, CTLVCol());
        // A cleared collection still takes new elements.
        moved.push_back(CTLV(1, BYTE{1}));
        EXPECT_EQ(moved.size(), 1u);
    }
}

}  // namespace
