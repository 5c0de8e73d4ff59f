/* Mixes long, int and double operands so that arithmetic, comparisons and returns need
   conversions. */
long total;
double ratio;
long scale(v, n) long v; int n;
{
    long r;
    r = v * n + 100000L;
    if (r > 70000L || n < 0)
        r = -r;
    return r;
}
double mean(a, b) double a, b;
{
    ratio = (a + b) / 2.0;
    return ratio;
}
int pick(i, l) int i; long l;
{
    total = i ? l : 5L;
    total++;
    return (long)i < 40000L;
}
