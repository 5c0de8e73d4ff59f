/* sieve of Eratosthenes over 8190 flags, ten times */
#define SIZE 8190
char flags[SIZE + 1];

main()
{
    int i, k, prime, count, iter;

    for (iter = 0; iter < 10; iter++) {
        count = 0;
        for (i = 0; i <= SIZE; i++)
            flags[i] = 1;
        for (i = 0; i <= SIZE; i++) {
            if (flags[i]) {
                /* Index i stands for the odd number 2i + 3. */
                prime = i + i + 3;
                /* An index step of prime skips even multiples: for 3, indices 3, 6, 9 are 9, 15,
                   21. */
                for (k = i + prime; k <= SIZE; k += prime)
                    flags[k] = 0;
                count++;
            }
        }
    }
    return count == 1899 ? 0 : 1;
}
