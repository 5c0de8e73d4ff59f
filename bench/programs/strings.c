/* string work: copying, concatenating, comparing and searching */
char buf[256];
char *words[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta" };

int search(s, c) char *s; int c;
{
    int n;
    for (n = 0; *s; s++) if (*s == c) n++;
    return n;
}

main()
{
    int round, i, total;

    total = 0;
    for (round = 0; round < 50; round++) {
        /* A leading terminator empties buf, so strcat starts afresh each round. */
        buf[0] = 0;
        for (i = 0; i < 8; i++) {
            strcat(buf, words[i]);
            strcat(buf, " ");
        }
        total += strlen(buf) + search(buf, 'a');
        for (i = 1; i < 8; i++)
            if (strcmp(words[i - 1], words[i]) == 0) return 1;
    }
    /* The words hold 38 letters, plus eight spaces makes 46; 'a' occurs 9 times, and both are
       added in each round. */
    return total == 50 * (46 + 9) ? 0 : 2;
}
