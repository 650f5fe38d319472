/*
 * Defines CItem's virtual destructor out of line; the class is otherwise abstract.
 */
#include "CItem.h"

CItem::~CItem() = default;
