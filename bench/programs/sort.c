/* quicksort of 1000 pseudo-random ints */
#define COUNT 1000
int data[COUNT];
unsigned seed = 1;

/* The mask keeps 15 bits, so the result is never negative even in a 16-bit int; the first is 39022
   & 0x7FFF = 6254. */
int rnd() { seed = seed * 25173 + 13849; return seed & 0x7FFF; }

quick(lo, hi) int lo, hi;
{
    int i, j, pivot, t;

    while (lo < hi) {
        pivot = data[(lo + hi) / 2];
        i = lo;
        j = hi;
        while (i <= j) {
            while (data[i] < pivot) i++;
            while (data[j] > pivot) j--;
            if (i <= j) {
                t = data[i]; data[i] = data[j]; data[j] = t;
                i++;
                j--;
            }
        }
        /* Recursing into the shorter side and looping on the longer keeps the depth near log2 of
           the count. */
        if (j - lo < hi - i) { quick(lo, j); lo = i; }
        else { quick(i, hi); hi = j; }
    }
}

main()
{
    int i;

    for (i = 0; i < COUNT; i++) data[i] = rnd();
    quick(0, COUNT - 1);
    for (i = 1; i < COUNT; i++)
        if (data[i - 1] > data[i]) return 1;
    return 0;
}
