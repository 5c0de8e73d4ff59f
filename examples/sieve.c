/* The sieve of Eratosthenes: prints the primes below 200 and how many there are. */
#define LIMIT 200

char composite[LIMIT];

main()
{
    int i, j, count;

    count = 0;
    for (i = 2; i < LIMIT; i++) {
        if (composite[i])
            continue;
        printf("%4d", i);
        if (++count % 10 == 0)
            putchar('\n');
        for (j = i + i; j < LIMIT; j += i)
            composite[j] = 1;
    }
    printf("\n%d primes below %d\n", count, LIMIT);
    return 0;
}
