int x;
/* the comment is not closed
int y;
