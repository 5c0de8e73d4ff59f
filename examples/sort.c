/* Sorts an array of numbers from a small pseudo-random generator with Shell's method
 * and checks the result. */
#define COUNT 64

int values[COUNT];
unsigned seed = 12345;

int next_random()
{
    /* Unsigned arithmetic wraps on overflow, which the generator relies on. */
    seed = seed * 25173 + 13849;
    /* The shift clears the top bit, so the result is never negative and main's % 1000 yields 0 to
       999. */
    return seed >> 1;
}

shellsort(v, n) int *v; int n;
{
    int gap, i, j, t;

    /* For 64 values the gaps are 32, 16, 8, 4, 2 and 1; the last pass is a plain insertion sort. */
    for (gap = n / 2; gap > 0; gap /= 2)
        for (i = gap; i < n; i++)
            for (j = i - gap; j >= 0 && v[j] > v[j + gap]; j -= gap) {
                t = v[j];
                v[j] = v[j + gap];
                v[j + gap] = t;
            }
}

main()
{
    int i;

    for (i = 0; i < COUNT; i++)
        values[i] = next_random() % 1000;
    shellsort(values, COUNT);
    for (i = 0; i < COUNT; i++) {
        printf("%4d", values[i]);
        if (i % 16 == 15)
            putchar('\n');
    }
    for (i = 1; i < COUNT; i++)
        if (values[i - 1] > values[i]) {
            printf("not sorted at %d\n", i);
            return 1;
        }
    printf("sorted %d numbers\n", COUNT);
    return 0;
}
