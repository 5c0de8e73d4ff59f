/* Prints one line of greeting and returns 0 as status. */
main()
{
    printf("Hello, world!\n");
    return 0;
}
