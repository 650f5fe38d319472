// The pad in a grid of `count` cells filled row by row, `columns` to a row: Left and Right
// step one cell (from a row's end on to the next row), Up and Down one row. Down from a
// cell with nothing under it goes to the last cell when there is a row below, and every
// move stops at the grid's edges.
#pragma once

#include "win32/types.h"

// The cell the key leads to from `current`; `current` itself for other keys.
int GridStep(int current, int count, int columns, UINT key);
