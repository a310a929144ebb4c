#!/usr/bin/env python3
"""Writes resources/Juego/SymbolList.plist, the kana table of the 27 levels.

Each row lists its five vowel positions (a, i, u, e, o) as (romaji, hiragana, katakana);
None marks a position without a kana, which gets three empty strings. Romaji is Hepburn.
Run from anywhere: python3 tools/make_symbol_list.py
"""
import pathlib
import plistlib

GAP = None  # a vowel position without a kana

ROWS = [
    # 1-7: the plain five-kana rows
    [("a", "あ", "ア"), ("i", "い", "イ"), ("u", "う", "ウ"), ("e", "え", "エ"), ("o", "お", "オ")],
    [("ka", "か", "カ"), ("ki", "き", "キ"), ("ku", "く", "ク"), ("ke", "け", "ケ"), ("ko", "こ", "コ")],
    [("sa", "さ", "サ"), ("shi", "し", "シ"), ("su", "す", "ス"), ("se", "せ", "セ"), ("so", "そ", "ソ")],
    [("ta", "た", "タ"), ("chi", "ち", "チ"), ("tsu", "つ", "ツ"), ("te", "て", "テ"), ("to", "と", "ト")],
    [("na", "な", "ナ"), ("ni", "に", "ニ"), ("nu", "ぬ", "ヌ"), ("ne", "ね", "ネ"), ("no", "の", "ノ")],
    [("ha", "は", "ハ"), ("hi", "ひ", "ヒ"), ("fu", "ふ", "フ"), ("he", "へ", "ヘ"), ("ho", "ほ", "ホ")],
    [("ma", "ま", "マ"), ("mi", "み", "ミ"), ("mu", "む", "ム"), ("me", "め", "メ"), ("mo", "も", "モ")],
    # 8: ya keeps the a, u, o places
    [("ya", "や", "ヤ"), GAP, ("yu", "ゆ", "ユ"), GAP, ("yo", "よ", "ヨ")],
    # 9
    [("ra", "ら", "ラ"), ("ri", "り", "リ"), ("ru", "る", "ル"), ("re", "れ", "レ"), ("ro", "ろ", "ロ")],
    # 10-11: wa and wo at the a and o places, n alone
    [("wa", "わ", "ワ"), GAP, GAP, GAP, ("wo", "を", "ヲ")],
    [("n", "ん", "ン"), GAP, GAP, GAP, GAP],
    # 12-16: voiced and half-voiced rows
    [("ga", "が", "ガ"), ("gi", "ぎ", "ギ"), ("gu", "ぐ", "グ"), ("ge", "げ", "ゲ"), ("go", "ご", "ゴ")],
    [("za", "ざ", "ザ"), ("ji", "じ", "ジ"), ("zu", "ず", "ズ"), ("ze", "ぜ", "ゼ"), ("zo", "ぞ", "ゾ")],
    [("da", "だ", "ダ"), ("ji", "ぢ", "ヂ"), ("zu", "づ", "ヅ"), ("de", "で", "デ"), ("do", "ど", "ド")],
    [("ba", "ば", "バ"), ("bi", "び", "ビ"), ("bu", "ぶ", "ブ"), ("be", "べ", "ベ"), ("bo", "ぼ", "ボ")],
    [("pa", "ぱ", "パ"), ("pi", "ぴ", "ピ"), ("pu", "ぷ", "プ"), ("pe", "ぺ", "ペ"), ("po", "ぽ", "ポ")],
]

# 17-27: the combined (yoon) rows, at the a, u, o places like ya.
YOON = [
    ("ky", "き", "キ"), ("sh", "し", "シ"), ("ch", "ち", "チ"), ("ny", "に", "ニ"),
    ("hy", "ひ", "ヒ"), ("my", "み", "ミ"), ("ry", "り", "リ"), ("gy", "ぎ", "ギ"),
    ("j", "じ", "ジ"), ("by", "び", "ビ"), ("py", "ぴ", "ピ"),
]
SMALL = [("a", "ゃ", "ャ"), ("u", "ゅ", "ュ"), ("o", "ょ", "ョ")]


def yoon_row(start, hira, kata):
    a, u, o = ((start + v, hira + h, kata + k) for v, h, k in SMALL)
    return [a, GAP, u, GAP, o]


def table():
    rows = ROWS + [yoon_row(*y) for y in YOON]
    assert len(rows) == 27 and all(len(r) == 5 for r in rows)
    root = {}
    for n, row in enumerate(rows, start=1):
        root["fila%02d" % n] = {
            "vocal%d" % v: dict(zip(("Romaji", "Hiragana", "Katakana"), kana or ("", "", "")))
            for v, kana in enumerate(row)
        }
    return root


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "resources" / "Juego" / "SymbolList.plist"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_bytes(plistlib.dumps(table(), fmt=plistlib.FMT_XML, sort_keys=True))
    print("wrote", out)


if __name__ == "__main__":
    main()
