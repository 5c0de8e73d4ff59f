# builds.sh BIN: builds three programs alone, then many builds of them at once in this one
# directory, round after round; every build started at once must succeed and make the image
# it makes alone. Six builds share p.c (and so p.asm and p.rel); q and r share u.c and v.c,
# named in opposite orders; every link writes and deletes default.dir.
bin=$1
build() { "$bin/kdrive" -nh crt0.rel "$@"; }
build p.c p.mik > alone.log && build q.c u.c v.c q.mik >> alone.log &&
    build v.c u.c r.c r.mik >> alone.log || { echo "a build alone failed"; cat alone.log; exit 1; }
for image in p q r; do
    "$bin/ksim" $image.mik || echo "$image.mik ended with status $?"
done
round=1
while [ $round -le 8 ]; do
    pids=
    for i in 1 2 3 4 5 6; do
        build p.c p$i.mik > p$i.log 2>&1 & pids="$pids $!"
    done
    build q.c u.c v.c q1.mik > q1.log 2>&1 & pids="$pids $!"
    build v.c u.c r.c r1.mik > r1.log 2>&1 & pids="$pids $!"
    failed=0
    for pid in $pids; do
        wait $pid || failed=$((failed + 1))
    done
    echo "round $round: $failed builds failed"
    for i in 1 2 3 4 5 6; do
        cmp -s p.mik p$i.mik || { echo "p$i.mik differs"; cat p$i.log; }
    done
    for image in q r; do
        cmp -s $image.mik ${image}1.mik || { echo "${image}1.mik differs"; cat ${image}1.log; }
    done
    rm -f p?.mik q1.mik r1.mik
    round=$((round + 1))
done
