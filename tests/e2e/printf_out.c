/* printf conversions and flags, checked against the expected output */
main()
{
    int i;
    long l;

    printf("hello, %s!\n", "world");
    printf("[%d] [%d] [%d]\n", 0, -1, 32767);
    printf("[%u] [%x] [%X] [%o]\n", 0xFFFF, 0xBEEF, 0xBEEF, 8);
    printf("[%5d] [%-5d] [%05d] [%c%c]\n", 42, 42, 42, 'o', 'k');
    l = -123456789;
    printf("[%ld] ", l);
    l = 1500000000;
    /* The sum 3000000000 exceeds the signed 32-bit range, but its bits read correctly as unsigned
       through %lu. */
    l = l + l;
    printf("[%lu] [%lx]\n", l, 0x12345678);
    /* %10s pads on the left, %-4s pads on the right, and %% takes no argument. */
    printf("[%10s] [%-4s] [%%]\n", "right", "l");
    for (i = 1; i <= 3; i++)
        printf("%d squared is %d\n", i, i * i);
    puts("done");
    return 0;
}
