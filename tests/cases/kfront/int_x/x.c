/* A minimal translation unit: one int at file scope. */
int x;
