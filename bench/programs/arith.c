/* long and double arithmetic: a long checksum loop and a double series */
main()
{
    long acc, i;
    double sum, term;
    int k;

    acc = 0;
    for (i = 1; i <= 2000; i++)
        acc = acc * 31 + i / 7 - i % 13;
    sum = 0.0;
    term = 1.0;
    for (k = 1; k < 200; k++) {
        sum = sum + term;
        term = term / 2.0 + 1.0 / (k * 1.0);
    }
    return sum > 0.0 && acc != 0 ? 0 : 1;
}
