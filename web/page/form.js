// The form and its state: the typed instant and the scale, read as
// orbivane-cli's arguments by the module, recalculated on each input event,
// kept in the address. Each result fills the record's groups, the other
// scales, the day's products and the month; a refusal shows the CLI's own
// message in their place.
(function (Orbivane) {
    "use strict";

    const preferredArchive = "cddis";
    const firstResultMark = "orbivane-first-result";
    const recalculationMeasure = "orbivane-recalculation";
    // A day with a leap second is a second longer: today's mark then moves a
    // second late, which no one can see.
    const dayLengthSeconds = 86400;

    const byId = (id) => document.getElementById(id);
    let core = null;
    let groups = null;
    let fillScales = null;
    let productLabels = {};
    let form = null;
    let firstResultShown = false;
    const month = {shown: null, instant: null, drawn: null, marked: ""};

    // The present instant as the browser's clock gives it, in UTC, to the
    // second: "2026-12-18T10:05:13Z".
    function presentInstant(now) {
        return new Date(now).toISOString().replace(/\.\d+Z$/, "Z");
    }

    // Today's GPS date at now (ms), as orbivane-cli --today gives it, kept
    // until the GPS day ends rather than asked on every keystroke.
    const todayKept = {date: null, until: -Infinity};
    function today(now) {
        if (now >= todayKept.until) {
            const result = core.records(["--today", "--format", "json"], "", now);
            const record = result.status === 0 ? result.records[0] : null;
            todayKept.date = record ? record.date : null;
            todayKept.until = record ? now + (dayLengthSeconds - Number(record.seconds_of_day)) * 1000 : now;
        }
        return todayKept.date;
    }

    // Draws month.shown, unless it is drawn already, and marks today and
    // the instant in it, unless they are marked already; returns false where
    // the CLI refuses that month.
    function drawMonth(now) {
        if (month.shown === null) {
            return true;
        }
        if (month.shown !== month.drawn) {
            if (!Orbivane.calendar.show(byId("calendario"), core, month.shown)) {
                return false;
            }
            month.drawn = month.shown;
            month.marked = "";
            byId("mes-anterior").removeAttribute("aria-disabled");
            byId("mes-seguinte").removeAttribute("aria-disabled");
        }
        const marks = {today: today(now), instant: month.instant};
        const key = marks.today + " " + marks.instant;
        if (key !== month.marked) {
            Orbivane.calendar.mark(byId("calendario"), marks);
            month.marked = key;
        }
        return true;
    }

    // Moves the shown month by step (-1, 1); the instant stays. A month the
    // CLI refuses (before GPS time) leaves the month as it was and the
    // button marked as leading nowhere.
    function moveMonth(step, button) {
        if (month.shown === null) {
            return;
        }
        const was = month.shown;
        month.shown = Orbivane.calendar.shift(was, step);
        if (drawMonth(Date.now())) {
            Orbivane.announce(byId("calendario").caption.textContent);
        } else {
            month.shown = was;
            button.setAttribute("aria-disabled", "true");
            Orbivane.announce("Fora do calendário GPS");
        }
    }

    function showProducts(now) {
        const archive = byId("arquivo").value;
        Orbivane.products.show(byId("produtos"), core, form, archive, productLabels, now);
    }

    function setShown(resultsShown, refusal) {
        byId("resultados").hidden = !resultsShown;
        document.querySelector("a.pular").hash = resultsShown ? "#resultados" : "#secao-calendario";
        byId("secao-produtos").hidden = !resultsShown;
        byId("recusa").hidden = refusal === "";
        byId("recusa").textContent = refusal;
        byId("instante").setAttribute("aria-invalid", String(refusal !== ""));
    }

    function setWarning(text) {
        byId("aviso").hidden = text === "";
        byId("aviso").textContent = text;
    }

    function summary(record) {
        return record.date + " " + record.time + " GPS: semana " + record.gps_week + ", dia " +
            record.gps_day_of_week + ", dia do ano " + record.day_of_year;
    }

    function refuse(message) {
        form = null;
        month.instant = null;
        setShown(false, message);
        setWarning("");
        Orbivane.announce("Recusado: " + message.split("\n")[0].replace(/^orbivane-cli: /, ""));
    }

    function clear() {
        form = null;
        month.instant = null;
        setShown(false, "");
        setWarning("");
        byId("comando").textContent = "";
    }

    function show(record, warnings, now) {
        groups.fill(record);
        fillScales(core, form, now);
        showProducts(now);
        month.instant = record.date;
        month.shown = Orbivane.calendar.monthOf(record.date);
        setShown(true, "");
        setWarning(warnings);
        Orbivane.announce(summary(record));
    }

    // Reads the form and shows its result or refusal.
    function recalculate() {
        const start = performance.now();
        const now = Date.now();
        const text = byId("instante").value;
        if (text.trim() === "") {
            clear();
        } else {
            const read = core.read(text, byId("escala").value);
            if (read.error !== undefined) {
                byId("comando").textContent = "";
                refuse(read.error);
            } else {
                form = read;
                byId("comando").textContent = read.command;
                const result = core.records(read.args.concat(["--format", "json"]), read.input, now);
                if (result.status !== 0) {
                    refuse(result.err);
                } else if (result.records.length === 0) {
                    clear();
                } else {
                    show(result.records[0], result.err, now);
                }
            }
        }
        if (month.shown === null) {
            const shown = today(now);
            month.shown = shown === null ? null : Orbivane.calendar.monthOf(shown);
        }
        drawMonth(now);
        if (!firstResultShown) {
            firstResultShown = true;
            performance.mark(firstResultMark);
        }
        performance.measure(recalculationMeasure, {start, end: performance.now()});
    }

    function remember() {
        Orbivane.address.replace(byId("instante").value, byId("escala").value);
    }

    // The state of the address, or the present instant for an address
    // without one (a bookmark of the bare page shows the present each time).
    function restore() {
        const state = Orbivane.address.read(location.hash);
        const scale = byId("escala");
        scale.value = state ? state.scale : Orbivane.address.defaultScale;
        if (scale.value === "") {
            scale.value = Orbivane.address.defaultScale;
        }
        byId("instante").value = state ? state.text : presentInstant(Date.now());
    }

    function options(select, names, title) {
        select.replaceChildren(...names.map((name) => new Option(title(name), name)));
    }

    function start(loaded) {
        core = loaded;
        options(byId("escala"), core.scales, Orbivane.otherScales.title);
        options(byId("arquivo"), core.archives, (name) => name.toUpperCase());
        if (core.archives.includes(preferredArchive)) {
            byId("arquivo").value = preferredArchive;
        }
        byId("validade").textContent = core.leapListExpiry;
        byId("validade").dateTime = core.leapListExpiry;
        productLabels = Object.fromEntries(core.productLabels.map(({key, label}) => [key, label]));
        groups = Orbivane.recordGroups.build(byId("grupos"), core.labels);
        const utcGroup = byId("grupos").querySelector(".grupo-utc");
        fillScales = Orbivane.otherScales.build(utcGroup, core.scales, Orbivane.address.defaultScale);

        restore();
        recalculate();

        byId("instante").addEventListener("input", () => {
            remember();
            recalculate();
        });
        byId("escala").addEventListener("change", () => {
            remember();
            recalculate();
        });
        byId("agora").addEventListener("click", () => {
            byId("instante").value = presentInstant(Date.now());
            byId("escala").value = Orbivane.address.defaultScale;
            remember();
            recalculate();
        });
        byId("arquivo").addEventListener("change", () => {
            if (form !== null) {
                showProducts(Date.now());
            }
        });
        byId("mes-anterior").addEventListener("click", (event) => moveMonth(-1, event.currentTarget));
        byId("mes-seguinte").addEventListener("click", (event) => moveMonth(1, event.currentTarget));
        window.addEventListener("hashchange", () => {
            restore();
            recalculate();
        });
    }

    function failed(error) {
        setShown(false, "Não foi possível carregar o cálculo: " + (error instanceof Error ? error.message : error));
    }

    byId("formulario").addEventListener("submit", (event) => event.preventDefault());
    // The skip link moves the focus to the results, or to the month where
    // there are none, without touching the address, which holds the state.
    document.querySelector("a.pular").addEventListener("click", (event) => {
        event.preventDefault();
        byId(event.currentTarget.hash.slice(1)).focus();
    });
    Orbivane.load().then(start, failed);
})(globalThis.Orbivane = globalThis.Orbivane || {});
