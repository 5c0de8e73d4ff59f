/* the preprocessor: object and function-like macros, #undef, conditionals, #include */
#include "e2e_inc.h"
#define CHECK(n, c) if (!(c)) return n
#define TEN 10
/* The outer parentheses matter in check 4: without them TWENTY * 2 would be 10 + 10 * 2 = 30. */
#define TWENTY (TEN + TEN)
#define MAX(a, b) ((a) > (b) ? (a) : (b))
#define EMPTY

#ifdef TEN
int ten_seen = 1;
#else
int ten_seen = 0;
#endif

#ifndef UNDEFINED_NAME
int undef_ok = 1;
#endif

#if 0
this text is skipped entirely
#endif

#define GONE 1
#undef GONE

main()
{
    int i;

    CHECK(1, INCLUDED == 42);
    CHECK(2, SQUARE(7) == 49);
    /* The argument is substituted as text, so an expansion without parentheses would give 1 + 2 *
       1 + 2 = 5. */
    CHECK(3, SQUARE(1 + 2) == 9);
    CHECK(4, TWENTY * 2 == 40);
    CHECK(5, MAX(3, 9) == 9 && MAX(-1, -5) == -1);
    CHECK(6, ten_seen == 1 && undef_ok == 1);
#ifdef GONE
    /* Compiled in only if #undef failed to remove GONE. */
    return 7;
#endif
#if TEN > 5
    i = 8;
#else
    i = 0;
#endif
    CHECK(8, i == 8);
    i = EMPTY 9;
    CHECK(9, i == 9);
    return 0;
}
