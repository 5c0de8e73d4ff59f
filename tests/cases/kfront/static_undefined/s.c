/* Declares a static function f without a body, beside global g. */
static int f();
int g;
