/* Long multiplication and division come from krtlib.lib, which kdrive names in default.dir. */
long scale(v, f)
long v;
int f;
{
    return v * f;
}

main()
{
    long big;
    int i, sum;

    big = scale(12345L, 10);
    sum = 0;
    for (i = 1; i <= 4; i++)
        sum += i;
    return (int)(big / 10000L) + sum + 20;
}
