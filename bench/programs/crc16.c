/* CRC-16/CCITT (polynomial 0x1021, initial 0xFFFF) of 4096 bytes, bit by bit */
unsigned crc16(p, n) char *p; int n;
{
    unsigned crc;
    int i;

    crc = 0xFFFF;
    while (n--) {
        crc ^= *p++ << 8;
        for (i = 0; i < 8; i++)
            crc = crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    return crc;
}

char buffer[4096];

main()
{
    int i;

    for (i = 0; i < 4096; i++) buffer[i] = i;
    /* the check value of "123456789" is 0x29B1 */
    if (crc16("123456789", 9) != 0x29B1) return 1;
    crc16(buffer, 4096);
    return 0;
}
