/* Long and double arithmetic: factorials, compound interest and a square root by Newton's
 * method, printed with printf (which has no floating conversions, so the program splits a
 * value into its whole and fractional parts itself). */

printfixed(x, places) double x; int places;
{
    long whole, frac;
    int i;
    double scale;

    if (x < 0.0) {
        putchar('-');
        x = -x;
    }
    scale = 1.0;
    for (i = 0; i < places; i++)
        scale = scale * 10.0;
    whole = x;
    frac = (x - whole) * scale + 0.5;
    if (frac >= scale) {
        whole++;
        frac = frac - scale;
    }
    printf("%ld.", whole);
    for (i = places - 1; i >= 0; i--) {
        scale = scale / 10.0;
        putchar('0' + (int) (frac / (long) scale % 10));
    }
}

double newton_sqrt(x) double x;
{
    double guess;
    int i;

    guess = x / 2.0;
    for (i = 0; i < 30; i++)
        guess = (guess + x / guess) / 2.0;
    return guess;
}

main()
{
    long f;
    double money;
    int n;

    f = 1;
    for (n = 1; n <= 12; n++) {
        f = f * n;
        printf("%2d! = %ld\n", n, f);
    }
    money = 1000.0;
    for (n = 1; n <= 10; n++)
        money = money * 1.05;
    printf("1000 at 5%% for 10 years: ");
    printfixed(money, 2);
    putchar('\n');
    printf("sqrt(2) = ");
    printfixed(newton_sqrt(2.0), 6);
    putchar('\n');
    return 0;
}
