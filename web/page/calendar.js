// The month of the instant as a GPS calendar, from the records of
// `--month YYYY-MM --format json` (a record a day): a row per GPS week with
// its number first, the days from Sunday (GPS day 0) to Saturday, the day
// of the year under each day, today and the instant marked.
(function (Orbivane) {
    "use strict";

    const monthNames = ["janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro",
        "outubro", "novembro", "dezembro"];
    const daysInWeek = 7;

    // "YYYY-MM" of a record's date "YYYY-MM-DD" (the year may be longer).
    function monthOf(date) {
        return date.slice(0, date.lastIndexOf("-"));
    }

    // The month step months after month ("YYYY-MM"), step -1 or 1.
    function shift(month, step) {
        const [, yearText, monthText] = /^(\d+)-(\d\d)$/.exec(month);
        const index = Number(yearText) * 12 + Number(monthText) - 1 + step;
        const year = Math.floor(index / 12);
        return String(year).padStart(4, "0") + "-" + String(index - year * 12 + 1).padStart(2, "0");
    }

    function element(tag, className, text) {
        const made = document.createElement(tag);
        if (className) {
            made.className = className;
        }
        if (text !== undefined) {
            made.textContent = text;
        }
        return made;
    }

    function spoken(text) {
        return element("span", "sr-only", text);
    }

    function head(records) {
        const names = [];
        for (const record of records) {
            names[record.gps_day_of_week] = record.weekday;
        }
        const row = element("tr");
        const week = element("th", "semana", "Semana GPS");
        week.scope = "col";
        row.append(week);
        for (let day = 0; day < daysInWeek; day += 1) {
            const cell = element("th");
            cell.scope = "col";
            const short = element("span", "curto", names[day].slice(0, 3));
            short.setAttribute("aria-hidden", "true");
            const number = element("span", "dia-gps", String(day));
            number.setAttribute("aria-hidden", "true");
            cell.append(short, number, spoken(names[day] + ", dia GPS " + day));
            row.append(cell);
        }
        const thead = element("thead");
        thead.append(row);
        return thead;
    }

    function dayCell(dayOfMonth, dayOfYear) {
        const cell = element("td");
        const doy = element("span", "doy");
        doy.append(spoken(", dia do ano "), String(dayOfYear));
        cell.append(element("span", "dia", String(dayOfMonth)), doy);
        return cell;
    }

    function weekRow(weekText) {
        const row = element("tr");
        const week = element("th", "semana", weekText);
        week.scope = "row";
        row.append(week);
        for (let day = 0; day < daysInWeek; day += 1) {
            row.append(element("td", "vazio"));
        }
        return row;
    }

    // The days of January 1980 before GPS time have no record: a row without
    // a week, counted back from the first record.
    function daysBeforeGpsTime(first) {
        const firstDay = Number(first.date.slice(-2));
        if (firstDay === 1) {
            return null;
        }
        const row = weekRow("—");
        for (let day = 1; day < firstDay; day += 1) {
            const back = firstDay - day;
            const column = (((Number(first.gps_day_of_week) - back) % daysInWeek) + daysInWeek) % daysInWeek;
            const cell = dayCell(day, first.day_of_year - back);
            cell.className = "antes";
            cell.title = "antes do início do tempo GPS";
            row.cells[column + 1].replaceWith(cell);
        }
        return row;
    }

    function body(records) {
        const tbody = element("tbody");
        const before = daysBeforeGpsTime(records[0]);
        if (before) {
            tbody.append(before);
        }
        let row = null;
        let week = null;
        for (const record of records) {
            if (record.gps_week !== week) {
                week = record.gps_week;
                row = weekRow(String(week));
                tbody.append(row);
            }
            const cell = dayCell(Number(record.date.slice(-2)), record.day_of_year);
            cell.dataset.date = record.date;
            row.cells[Number(record.gps_day_of_week) + 1].replaceWith(cell);
        }
        return tbody;
    }

    // Draws month ("YYYY-MM") into table, unmarked. Returns false, drawing
    // nothing, where orbivane-cli refuses the month (before GPS time, past
    // its last year).
    function show(table, core, month) {
        const result = core.records(["--month", month, "--format", "json"], "");
        if (result.status !== 0 || result.records.length === 0) {
            return false;
        }
        const records = result.records;
        const [yearText, monthText] = month.split("-");
        const caption = element("caption", "", monthNames[Number(monthText) - 1] + " de " + Number(yearText));
        table.replaceChildren(caption, head(records), body(records));
        return true;
    }

    // Marks in table the cells of marks.today and marks.instant
    // ("YYYY-MM-DD" GPS dates, or null; a date of another month marks
    // nothing) and no others: the month stays drawn as the instant moves.
    function mark(table, marks) {
        for (const cell of table.querySelectorAll("td[aria-current]")) {
            cell.removeAttribute("aria-current");
        }
        for (const cell of table.querySelectorAll("td[data-instante]")) {
            delete cell.dataset.instante;
            cell.querySelector(".instante-falado").remove();
        }
        const cellOf = (date) => (date === null ? null : table.querySelector(`td[data-date="${date}"]`));
        const today = cellOf(marks.today);
        if (today !== null) {
            today.setAttribute("aria-current", "date");
        }
        const instant = cellOf(marks.instant);
        if (instant !== null) {
            instant.dataset.instante = "";
            const said = spoken(", o instante");
            said.classList.add("instante-falado");
            instant.append(said);
        }
    }

    Orbivane.calendar = {show, mark, shift, monthOf};
})(globalThis.Orbivane = globalThis.Orbivane || {});
