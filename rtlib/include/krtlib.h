/* The small C library of krtlib.lib.  There are no prototypes: arguments
   are passed as written, each char or short widened to 2 bytes. */
#define EOF	(-1)
#define NULL	0

typedef int	jmp_buf[4];	/* stack pointer, return address, U, Y */

char	*malloc();
char	*strcpy();
char	*strcat();
char	*memcpy();
char	*memset();
