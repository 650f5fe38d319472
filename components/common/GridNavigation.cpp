/*
 * Moves a cell index in a grid filled row by row, clamped at its edges.
 */
#include "GridNavigation.h"

#include "win32/user.h"

int GridStep(int current, int count, int columns, UINT key) {
    if (count <= 0 || columns <= 0) {
        return current;
    }
    const int lastRow = (count - 1) / columns;
    switch (key) {
        case VK_LEFT:
            return current > 0 ? current - 1 : current;
        case VK_RIGHT:
            return current + 1 < count ? current + 1 : current;
        case VK_UP:
            return current >= columns ? current - columns : current;
        case VK_DOWN:
            if (current + columns < count) {
                return current + columns;
            }
            // With 10 cells in 4 columns, Down from 7 has nothing under it but a row below, so it
            // goes to 9; from 9 it stays.
            return current / columns < lastRow ? count - 1 : current;
        default:
            return current;
    }
}
