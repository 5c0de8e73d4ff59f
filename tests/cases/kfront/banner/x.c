/* A lone tentative definition: without an initializer, x starts at zero. */
int x;
