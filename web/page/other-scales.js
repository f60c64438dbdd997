// The same instant's date and time on every other scale: the record run
// again with --out-scale for each scale that orbivane-cli takes.
(function (Orbivane) {
    "use strict";

    // How each scale is written in prose; a scale not here shows its name.
    const scaleTitles = {
        gps: "GPS", utc: "UTC", tai: "TAI", tt: "TT", glonass: "GLONASS", galileo: "Galileo", qzss: "QZSS", beidou: "BeiDou",
    };

    function title(scale) {
        return scaleTitles[scale] || scale;
    }

    // Builds the rows after group (a group's <section>) for scales (names)
    // other than the record's own, outScale. Returns fill(core, form, now):
    // runs each scale for form ({args, input}) at now (ms) and writes
    // "DATE TIME", or "—" where that scale cannot say (a list that does not
    // cover the instant).
    function build(group, scales, outScale) {
        const heading = document.createElement("h4");
        heading.textContent = "Data e hora em cada escala";
        const list = document.createElement("dl");
        list.className = "escalas";
        group.append(heading, list);
        const rows = [];
        for (const scale of scales.filter((name) => name !== outScale)) {
            const item = Orbivane.recordGroups.row(title(scale), "data-scale", scale);
            list.append(item);
            rows.push([scale, item.querySelector(".valor")]);
        }
        return function fill(core, form, now) {
            for (const [scale, element] of rows) {
                const args = form.args.concat(["--format", "json", "--out-scale", scale]);
                const result = core.records(args, form.input, now);
                const record = result.status === 0 ? result.records[0] : undefined;
                element.textContent = record ? record.date + " " + record.time : Orbivane.recordGroups.missing;
            }
        };
    }

    Orbivane.otherScales = {build, title};
})(globalThis.Orbivane = globalThis.Orbivane || {});
