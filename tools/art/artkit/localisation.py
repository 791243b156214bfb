"""The localisation tables "<language>/local.xml": one XML property list per language code.

Keys in "$(...)" are texts that a layout file carries and the game swaps for the table's entry; the
plain keys are the ones the game's code asks for by name. README.md lists where each key is used.
"""

from xml.sax.saxutils import escape

from .render import RESOURCES

NBSP = "\u00a0"  # French puts a no-break space before ! ? : so the mark never wraps alone

PACK_COINS = [1000, 3600, 6500, 15000, 40000]  # the store's items "money_<coins>", smallest first


def packs(coins_word, descriptions):
    """The coin store's pack names ("money_1000_name": "1000 coins") and descriptions ("..._text")."""
    table = {}
    for coins, description in zip(PACK_COINS, descriptions, strict=True):
        table[f"money_{coins}_name"] = f"{coins} {coins_word}"
        table[f"money_{coins}_text"] = description
    return table


ENGLISH = {
    "$(Play)": "PLAY",
    "$(Loading)": "Loading pictures…",
    "$(Load failed)": "Loading failed. Check your connection and press Back.",
    "$(Hints)": "Hints",
    "$(Remove letters)": "Remove letters",
    "$(Remove letters text)": "Takes the letters that are not in the word out of the pool.",
    "$(Reveal letter)": "Reveal a letter",
    "$(Reveal letter text)": "Puts the first letter of the word in its place.",
    "$(Free coins)": "Free coins",
    "$(Free coins text)": "Earn coins by trying offers from our partners.",
    "$(Get coins)": "Get coins",
    "$(Coin store)": "Coin store",
    "$(Ask friends)": "Ask friends",
    "$(Ask friends text)": "Send this puzzle to your friends and ask for help!",
    "$(Well done)": "Well done!",
    "$(Score)": "Score",
    "$(Coins)": "Coins",
    "$(Collect)": "Collect",
    "50_lvl_completed": "Level 50 completed!",
    "lvl_bonus": "Your bonus: 100",
    "if_u_like": "If you like Lexiview,",
    "rate_us": "please rate us!",
    "btn_rate": "Rate",
    "load_progress": "Level {level}: {number} of {count}",
    **packs("coins", ["A handful of hints", "A pocketful of hints", "A purse of coins", "A chest of coins",
                      "The royal treasury"]),
}

TABLES = {
    "us": ENGLISH,
    "en": ENGLISH,
    "au": ENGLISH,
    "ru": {
        "$(Play)": "ИГРАТЬ",
        "$(Loading)": "Загружаем картинки…",
        "$(Load failed)": "Не удалось загрузить. Проверьте подключение и нажмите «Назад».",
        "$(Hints)": "Подсказки",
        "$(Remove letters)": "Убрать лишние буквы",
        "$(Remove letters text)": "Уберёт из набора буквы, которых нет в слове.",
        "$(Reveal letter)": "Открыть букву",
        "$(Reveal letter text)": "Поставит первую букву слова на её место.",
        "$(Free coins)": "Бесплатные монеты",
        "$(Free coins text)": "Получайте монеты за предложения наших партнёров.",
        "$(Get coins)": "Купить монеты",
        "$(Coin store)": "Магазин монет",
        "$(Ask friends)": "Спросить друзей",
        "$(Ask friends text)": "Отправьте загадку друзьям и попросите помощи!",
        "$(Well done)": "Отлично!",
        "$(Score)": "Очки",
        "$(Coins)": "Монеты",
        "$(Collect)": "Забрать",
        "50_lvl_completed": "Уровень 50 пройден!",
        "lvl_bonus": "Ваш бонус: 100",
        "if_u_like": "Если вам нравится игра,",
        "rate_us": "оцените, пожалуйста!",
        "btn_rate": "Оценить",
        "load_progress": "Уровень {level}: {number} из {count}",
        **packs("монет", ["Горсть подсказок", "Полный карман подсказок", "Кошелёк монет", "Сундук монет",
                          "Королевская казна"]),
    },
    "fr": {
        "$(Play)": "JOUER",
        "$(Loading)": "Chargement des images…",
        "$(Load failed)": "Échec du chargement. Vérifiez votre connexion et appuyez sur Retour.",
        "$(Hints)": "Indices",
        "$(Remove letters)": "Retirer des lettres",
        "$(Remove letters text)": "Retire les lettres qui ne sont pas dans le mot.",
        "$(Reveal letter)": "Révéler une lettre",
        "$(Reveal letter text)": "Place la première lettre du mot.",
        "$(Free coins)": "Pièces gratuites",
        "$(Free coins text)": "Gagnez des pièces grâce aux offres de nos partenaires.",
        "$(Get coins)": "Acheter des pièces",
        "$(Coin store)": "Boutique",
        "$(Ask friends)": "Demander aux amis",
        "$(Ask friends text)": f"Envoyez cette énigme à vos amis et demandez-leur de l’aide{NBSP}!",
        "$(Well done)": f"Bravo{NBSP}!",
        "$(Score)": "Score",
        "$(Coins)": "Pièces",
        "$(Collect)": "Récupérer",
        "50_lvl_completed": f"Niveau 50 terminé{NBSP}!",
        "lvl_bonus": f"Votre bonus{NBSP}: 100",
        "if_u_like": "Si vous aimez Lexiview,",
        "rate_us": f"donnez-nous une note{NBSP}!",
        "btn_rate": "Noter",
        "load_progress": f"Niveau {{level}}{NBSP}: {{number}} sur {{count}}",
        **packs("pièces", ["Une poignée d’indices", "Une poche pleine d’indices", "Une bourse de pièces",
                           "Un coffre de pièces", "Le trésor royal"]),
    },
    "it": {
        "$(Play)": "GIOCA",
        "$(Loading)": "Caricamento immagini…",
        "$(Load failed)": "Caricamento non riuscito. Controlla la connessione e premi Indietro.",
        "$(Hints)": "Aiuti",
        "$(Remove letters)": "Togli lettere",
        "$(Remove letters text)": "Toglie le lettere che non fanno parte della parola.",
        "$(Reveal letter)": "Svela una lettera",
        "$(Reveal letter text)": "Mette al suo posto la prima lettera della parola.",
        "$(Free coins)": "Monete gratis",
        "$(Free coins text)": "Guadagna monete con le offerte dei nostri partner.",
        "$(Get coins)": "Compra monete",
        "$(Coin store)": "Negozio",
        "$(Ask friends)": "Chiedi agli amici",
        "$(Ask friends text)": "Invia questo indovinello agli amici e chiedi aiuto!",
        "$(Well done)": "Bravo!",
        "$(Score)": "Punti",
        "$(Coins)": "Monete",
        "$(Collect)": "Ritira",
        "50_lvl_completed": "Livello 50 completato!",
        "lvl_bonus": "Il tuo bonus: 100",
        "if_u_like": "Se ti piace Lexiview,",
        "rate_us": "lasciaci un voto!",
        "btn_rate": "Vota",
        "load_progress": "Livello {level}: {number} di {count}",
        **packs("monete", ["Una manciata di aiuti", "Una tasca piena di aiuti", "Un borsellino di monete",
                           "Un forziere di monete", "Il tesoro reale"]),
    },
    "de": {
        "$(Play)": "SPIELEN",
        "$(Loading)": "Bilder werden geladen…",
        "$(Load failed)": "Laden fehlgeschlagen. Prüfe deine Verbindung und drücke Zurück.",
        "$(Hints)": "Tipps",
        "$(Remove letters)": "Buchstaben entfernen",
        "$(Remove letters text)": "Entfernt die Buchstaben, die nicht im Wort vorkommen.",
        "$(Reveal letter)": "Buchstaben aufdecken",
        "$(Reveal letter text)": "Setzt den ersten Buchstaben des Wortes ein.",
        "$(Free coins)": "Gratis-Münzen",
        "$(Free coins text)": "Verdiene Münzen mit Angeboten unserer Partner.",
        "$(Get coins)": "Münzen kaufen",
        "$(Coin store)": "Münzladen",
        "$(Ask friends)": "Freunde fragen",
        "$(Ask friends text)": "Schick das Rätsel an deine Freunde und bitte sie um Hilfe!",
        "$(Well done)": "Super!",
        "$(Score)": "Punkte",
        "$(Coins)": "Münzen",
        "$(Collect)": "Abholen",
        "50_lvl_completed": "Level 50 geschafft!",
        "lvl_bonus": "Dein Bonus: 100",
        "if_u_like": "Wenn dir Lexiview gefällt,",
        "rate_us": "bewerte uns bitte!",
        "btn_rate": "Bewerten",
        "load_progress": "Level {level}: {number} von {count}",
        **packs("Münzen", ["Eine Handvoll Tipps", "Eine Tasche voller Tipps", "Ein Beutel Münzen",
                           "Eine Truhe Münzen", "Der Königsschatz"]),
    },
}


def plist(table):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, value in table.items():
        lines.append(f"    <key>{escape(key)}</key>")
        lines.append(f"    <string>{escape(value)}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def make_all():
    keys = set(ENGLISH)
    for language, table in TABLES.items():
        assert set(table) == keys, f"{language} table keys differ from the English table"
        assert "50" in table["50_lvl_completed"], f"{language}: the level text must hold 50"
        for name in ("{level}", "{number}", "{count}"):
            assert name in table["load_progress"], f"{language}: the progress text must hold {name}"
        target = RESOURCES / language / "local.xml"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(plist(table), encoding="utf-8")
    return len(TABLES)
