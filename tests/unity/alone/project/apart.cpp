// Returns the constant 3 and needs no header at all.
int apart_value() { return 3; }
