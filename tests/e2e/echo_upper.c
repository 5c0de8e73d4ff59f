/* reads standard input through getchar until the end and writes it back in upper case */
main()
{
    int c;
    int n;

    n = 0;
    while ((c = getchar()) != -1) {
        if (c >= 'a' && c <= 'z')
            c = c - 'a' + 'A';
        putchar(c);
        n++;
    }
    printf("%d characters\n", n);
    return 0;
}
