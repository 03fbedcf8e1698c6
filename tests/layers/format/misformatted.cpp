// Returns its argument unchanged, written with uneven spacing and no line breaks.
int   misformatted( int x ){return x;}
