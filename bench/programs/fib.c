/* recursive Fibonacci numbers */
int fib(n) int n; { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

main() { return fib(20) == 6765 ? 0 : 1; }
