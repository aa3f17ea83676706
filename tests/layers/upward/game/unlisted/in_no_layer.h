#pragma once
// A game folder in no layer of the order: refused until it is given one.
