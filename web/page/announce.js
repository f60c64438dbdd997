// One short sentence at a time in the polite live region. Typing changes
// the result on each key, and a screen reader that heard every one would
// fall behind the typist: only the sentence that stands when the typing
// pauses is announced.
(function (Orbivane) {
    "use strict";

    const pauseMilliseconds = 400;
    let pending = 0;

    // Announces text (a short sentence) once the typing pauses.
    function announce(text) {
        clearTimeout(pending);
        pending = setTimeout(() => {
            const region = document.getElementById("anuncio");
            if (region.textContent !== text) {
                region.textContent = text;
            }
        }, pauseMilliseconds);
    }

    Orbivane.announce = announce;
})(globalThis.Orbivane = globalThis.Orbivane || {});
