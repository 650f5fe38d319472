/*
 * Subtracts holes from an area by repeated splitting. The list starts as the whole area, and each
 * hole in turn replaces every piece with the up to four bands left around its overlap with that
 * hole. The bands cut from one piece do not overlap, so the pieces stay disjoint. The count can
 * grow with every hole that cuts through pieces.
 */
#include "gdi/rect_difference.h"

#include "gdi/rect_math.h"

namespace platform::gdi {
namespace {

// `piece` minus `hole`: the bands above and below it, then the parts beside it.
void AddPiecesAround(const RECT& piece, const RECT& hole, std::vector<RECT>& pieces) {
    const RECT common = Intersection(piece, hole);
    if (IsEmptyArea(common)) {
        // A piece the hole misses passes through whole.
        pieces.push_back(piece);
        return;
    }
    // The top and bottom bands span the piece's full width, while the side parts span only the
    // overlap's rows. For example, piece {0,0,10,10} minus hole {3,3,6,6} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
    const RECT parts[] = {
        {piece.left, piece.top, piece.right, common.top},
        {piece.left, common.bottom, piece.right, piece.bottom},
        {piece.left, common.top, common.left, common.bottom},
        {common.right, common.top, piece.right, common.bottom},
    };
    for (const RECT& part : parts) {
        if (!IsEmptyArea(part)) {
            pieces.push_back(part);
        }
    }
}

}  // namespace

std::vector<RECT> Difference(const RECT& area, const std::vector<RECT>& holes) {
    std::vector<RECT> pieces;
    // An empty area yields no pieces, whatever the holes.
    if (IsEmptyArea(area)) {
        return pieces;
    }
    pieces.push_back(area);
    std::vector<RECT> next;
    for (const RECT& hole : holes) {
        next.clear();
        for (const RECT& piece : pieces) {
            AddPiecesAround(piece, hole, next);
        }
        // The swap reuses the old list's storage for the next hole, which is why next is cleared
        // at the top of each round.
        pieces.swap(next);
    }
    return pieces;
}

}  // namespace platform::gdi
