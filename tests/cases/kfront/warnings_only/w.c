/* f compares an unsigned global with zero and returns a character constant. */
unsigned u;
f() { if (u < 0) u = 1; return '\q'; }
