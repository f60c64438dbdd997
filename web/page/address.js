// The address holds the typed text and the scale, so that a link shares
// them: "#2022-11-27T12:00:00Z&escala=utc". encodeURI keeps the text
// readable; the scale goes last, where the text's own "&" cannot be taken
// for it.
(function (Orbivane) {
    "use strict";

    const scaleSuffix = /&escala=([a-z]+)$/;
    const defaultScale = "gps";

    // Returns {text, scale} from location.hash ("" or "#..."), or null when
    // the address holds no state.
    function read(hash) {
        let state = hash.startsWith("#") ? hash.slice(1) : hash;
        if (state === "") {
            return null;
        }
        let scale = defaultScale;
        const match = scaleSuffix.exec(state);
        if (match) {
            scale = match[1];
            state = state.slice(0, match.index);
        }
        let text = state;
        try {
            text = decodeURI(state);
        } catch (malformed) {
            // A hand-edited address with a stray "%" keeps its text as written.
        }
        return {text, scale};
    }

    // The hash for a text and a scale name.
    function write(text, scale) {
        return "#" + encodeURI(text) + (scale === defaultScale ? "" : "&escala=" + scale);
    }

    // Replaces the address without a history entry for each keystroke.
    function replace(text, scale) {
        const hash = write(text, scale);
        if (location.hash !== hash) {
            history.replaceState(null, "", hash === "#" ? location.pathname + location.search : hash);
        }
    }

    Orbivane.address = {read, replace, defaultScale};
})(globalThis.Orbivane = globalThis.Orbivane || {});
